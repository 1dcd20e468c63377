/*
 * Tests clip lookup, playback timing and volume limits on an audio backend that records its calls.
 * The fixture writes small sound files into a temporary folder, points the resource root at it and
 * lets the backend read its time from a plain variable, so a test moves playback along by
 * assigning that variable. A voice number of 0 means that nothing was played. The last test uses
 * no fixture and covers how the global audio instance is swapped.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// A PCM16 mono WAV of `seconds` at 8 kHz.
void WriteWav(const fs::path& path, double seconds) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    // The integers are written in the machine's own byte order, while WAV wants little-endian, so
    // this needs a little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a sample: 0.25 s gives 2000 samples and 4000 data bytes. The RIFF size adds 36 for
    // the header bytes that follow the size field itself.
    uint32_t samples = static_cast<uint32_t>(seconds * 8000), data = samples * 2;
    f.write("RIFF", 4), u32(36 + data), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000),
        u32(16000);
    u16(2), u16(16), f.write("data", 4), u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("diamond-audio-" + std::to_string(::getpid()));
        WriteWav(root / "sounds" / "click.wav", 0.25);
        WriteWav(root / "sounds" / "BGM_001.wav", 2.0);
        std::ofstream(root / "sounds" / "horn.ogg") << "not really ogg";
        previousRoot = engine::Resources::Root();
        previousGenerated = engine::Resources::GeneratedRoot();
        engine::Resources::SetRoot(root.string());
        engine::Resources::SetGeneratedRoot("");
        // The clock reads the fixture's own member at each call, so nothing advances until a test
        // changes it.
        audio.SetClock([this] { return now; });
        listener = engine::Log::AddListener(
            [this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        engine::Log::SetEcho(false);
    }
    ~AudioTest() override {
        engine::Log::SetEcho(true);
        // The listener writes into this fixture's log, so it has to go before the fixture does.
        engine::Log::RemoveListener(listener);
        engine::Resources::SetRoot(previousRoot);
        engine::Resources::SetGeneratedRoot(previousGenerated);
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    std::string previousRoot, previousGenerated;
    double now = 0;
    engine::RecordingAudio audio;
    std::vector<std::string> log;
    int listener = 0;
};

TEST_F(AudioTest, EffectPlaysForTheLengthOfItsClip) {
    int v = audio.PlayEffect("click", 0.5f);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio.IsPlaying(v));
    now = 0.125;
    EXPECT_TRUE(audio.IsPlaying(v));
    EXPECT_DOUBLE_EQ(audio.Position(v), 0.125);
    // The end is exclusive: at exactly 0.25 s the clip is over, and a finished voice reports
    // position 0.
    now = 0.25;
    EXPECT_FALSE(audio.IsPlaying(v));
    EXPECT_EQ(audio.Position(v), 0);
    ASSERT_EQ(audio.Calls().size(), 1u);
    EXPECT_EQ(audio.Calls()[0].what, "effect");
    EXPECT_EQ(audio.Calls()[0].name, "click");
    EXPECT_FLOAT_EQ(audio.Calls()[0].value, 0.5f);
}

TEST_F(AudioTest, MissingClipPlaysNothingAndLogsOnce) {
    EXPECT_EQ(audio.PlayEffect("Nope_v1"), 0);
    EXPECT_EQ(audio.PlayEffect("Nope_v1"), 0);
    EXPECT_EQ(audio.PlayMusic("Nope_v1"), 0);
    EXPECT_EQ(audio.PlayEffect("Other"), 0);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](auto& l) { return l.find("'Nope_v1'") != std::string::npos; }),
              1);
    // Two distinct names make two lines, although four plays failed: a name is reported once,
    // whether asked for as effect or music.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(audio.Calls().empty());
}

TEST_F(AudioTest, NamesThatLeaveTheSoundsFolderAreRefused) {
    // This file really exists just above the sounds folder, so its refusal comes from the name and
    // not from a missing file.
    WriteWav(root / "secret.wav", 0.1);
    for (const char* name : {"../secret", "../secret.wav", "/etc/passwd", ""}) {
        EXPECT_FALSE(audio.HasClip(name)) << name;
        EXPECT_EQ(audio.PlayEffect(name), 0) << name;
    }
}

TEST_F(AudioTest, ClipsAreFoundWithOrWithoutTheirExtension) {
    EXPECT_TRUE(audio.HasClip("click"));
    EXPECT_TRUE(audio.HasClip("click.wav"));
    // The ogg file holds plain text, so finding a clip does not depend on decoding it.
    EXPECT_TRUE(audio.HasClip("horn"));
    // A given extension is binding: the wav of the same name does not stand in for it.
    EXPECT_FALSE(audio.HasClip("click.ogg"));
}

TEST_F(AudioTest, MusicLoopsUntilStoppedAndStopMusicLeavesEffects) {
    int m = audio.PlayMusic("BGM_001");
    int e = audio.PlayEffect("click");
    now = 5.5;
    EXPECT_TRUE(audio.IsPlaying(m));
    // The clip lasts 2 s, so 5.5 s is two full loops and 1.5 s into the third.
    EXPECT_DOUBLE_EQ(audio.Position(m), 1.5);
    // Goes back to a moment within the 0.25 s effect, so that only a stop call can silence it.
    now = 0.1;
    audio.StopMusic();
    EXPECT_FALSE(audio.IsPlaying(m));
    EXPECT_TRUE(audio.IsPlaying(e));
    audio.StopAllEffects();
    EXPECT_FALSE(audio.IsPlaying(e));
}

TEST_F(AudioTest, MusicOnceEndsWithItsClip) {
    int m = audio.PlayMusic("BGM_001", false);
    now = 2.0;
    EXPECT_FALSE(audio.IsPlaying(m));
}

TEST_F(AudioTest, VolumesAreClamped) {
    int v = audio.PlayEffect("click", 3.0f);
    EXPECT_FLOAT_EQ(audio.Calls().back().value, 1.0f);
    audio.SetVolume(v, -1.0f);
    EXPECT_FLOAT_EQ(audio.Calls().back().value, 0.0f);
    // NaN fails every comparison and would slip through a plain clamp, so it needs its own way to
    // 0.
    audio.SetMusicVolume(std::nanf("1"));
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
}

TEST(AudioInstall, GetFallsBackToRecordingAndInstallSwaps) {
    auto mine = std::make_unique<engine::RecordingAudio>();
    auto* raw = mine.get();
    // Install takes ownership and hands back the former instance. The raw pointer stays valid
    // because the object lives on, first as the installed instance and then in the returned
    // pointer.
    auto previous = engine::Audio::Install(std::move(mine));
    EXPECT_EQ(&engine::Audio::Get(), raw);
    auto back = engine::Audio::Install(std::move(previous));
    EXPECT_EQ(back.get(), raw);
    engine::Audio::Install(nullptr);
    EXPECT_NE(dynamic_cast<engine::RecordingAudio*>(&engine::Audio::Get()), nullptr);
}

}  // namespace
