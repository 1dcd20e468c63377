/*
 * Resolves clip names to packaged files, holds the one installed audio output, and implements the
 * output that only records. In the recorder each play goes through Start, which checks the clip,
 * drops finished voices, and stores a new voice with its start time and length. Nothing ticks in
 * the background: whether a voice plays, and where it is, is computed from the clock when asked.
 * Requests on unknown voices are ignored and leave no call behind.
 */
#include "engine/Audio.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the order in which global objects are
// initialised does not matter.
std::unique_ptr<Audio>& Current() {
    static std::unique_ptr<Audio> audio;
    return audio;
}

bool HasExtension(std::string_view name) {
    auto slash = name.rfind('/');
    auto dot = name.rfind('.');
    // The dot must come after the last slash: "ui.v2/click" has no extension, "ui/click.wav" has
    // one.
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// Seconds of PCM in a RIFF/WAVE file, or nullopt when it is not one.
std::optional<double> WavLength(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    char head[12];
    if (!f.read(head, 12) || std::string_view(head, 4) != "RIFF" || std::string_view(head + 8, 4) != "WAVE")
        return std::nullopt;
    uint32_t byteRate = 0;
    // The limit on chunks ends the scan of a malformed file that never reaches its data.
    for (int chunks = 0; chunks < 64; ++chunks) {
        char id[4];
        unsigned char sz[4];
        if (!f.read(id, 4) || !f.read(reinterpret_cast<char*>(sz), 4)) return std::nullopt;
        // Sizes are little-endian: bytes 10 02 00 00 (hex) give 0x210, or 528. The top byte is
        // cast first because shifting it as an int could overflow.
        uint32_t size = sz[0] | sz[1] << 8 | sz[2] << 16 | static_cast<uint32_t>(sz[3]) << 24;
        if (std::string_view(id, 4) == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!f.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            // Bytes 8 to 11 of the format block hold the average bytes per second.
            byteRate = fmt[8] | fmt[9] << 8 | fmt[10] << 16 | static_cast<uint32_t>(fmt[11]) << 24;
            // Skips what is left of the chunk plus the padding byte that follows an odd size. A
            // size of 18 leaves 2 bytes to skip after the 16 already read.
            f.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::string_view(id, 4) == "data") {
            // The format chunk must have come before the data; without a rate there is no length,
            // and zero would be a division by zero.
            if (byteRate == 0) return std::nullopt;
            // For example, 176400 bytes at 88200 bytes per second last 2 seconds.
            return static_cast<double>(size) / byteRate;
        } else {
            f.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

Audio& Audio::Get() {
    auto& a = Current();
    if (!a) a = std::make_unique<RecordingAudio>();
    return *a;
}

std::unique_ptr<Audio> Audio::Install(std::unique_ptr<Audio> audio) {
    auto previous = std::move(Current());
    // The slot is never left null, so Get can keep returning a reference. References obtained
    // earlier refer to the previous output, which the caller now owns.
    Current() = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
    return previous;
}

std::optional<std::string> Audio::ClipPath(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string base = "sounds/" + std::string(name);
    std::vector<std::string> candidates;
    // A name with its own extension is tried as given first, then with each suffix added:
    // "hit.wav" before "hit.wav.wav".
    if (HasExtension(name)) candidates.push_back(base);
    for (const char* ext : {".wav", ".ogg", ".mp3"}) candidates.push_back(base + ext);
    for (const auto& c : candidates) {
        auto path = Resources::PathOf(c);
        if (!path) return std::nullopt;  // an unsafe name stays unsafe with any extension
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) return path;
    }
    return std::nullopt;
}

bool Audio::HasClip(std::string_view name) const {
    return ClipPath(name).has_value();
}

void Audio::ReportMissing(std::string_view name) {
    if (missing_.count(name)) return;
    missing_.emplace(name);
    Log::Warning("Audio: missing sound clip '" + std::string(name) + "'");
}

float Audio::ClampVolume(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return v > 1 ? 1 : v;
}

RecordingAudio::RecordingAudio() : now_([] { return Time::RealtimeSinceStartup(); }) {}

// The length is cached by name, including the 1 second fallback, so a file is opened for its
// header at most once per recorder.
double RecordingAudio::ClipLength(const std::string& name) {
    auto it = lengths_.find(name);
    if (it != lengths_.end()) return it->second;
    double length = 1;
    if (auto path = ClipPath(name))
        if (auto wav = WavLength(*path)) length = *wav;
    lengths_[name] = length;
    return length;
}

int RecordingAudio::Start(std::string_view name, float volume, bool loop, bool music) {
    if (!HasClip(name)) {
        ReportMissing(name);
        return 0;
    }
    // Finished voices are forgotten, so a long headless run keeps only what still plays.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
    Voice v;
    v.name = std::string(name);
    v.start = now_();
    v.length = ClipLength(v.name);
    v.loop = loop;
    v.music = music;
    v.volume = ClampVolume(volume);
    // Ids count up from 1 and are not reused, so an old id cannot reach a newer voice.
    int id = next_++;
    voices_[id] = v;
    calls_.push_back({music ? "music" : "effect", v.name, v.volume, id});
    return id;
}

int RecordingAudio::PlayEffect(std::string_view name, float volume) {
    return Start(name, volume, false, false);
}

int RecordingAudio::PlayMusic(std::string_view name, bool loop) {
    return Start(name, 1.0f, loop, true);
}

void RecordingAudio::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Logged before the erase, which invalidates the iterator that supplies the name. A voice that
    // has run out but is not yet forgotten still logs a stop.
    calls_.push_back({"stop", it->second.name, 0, voice});
    voices_.erase(it);
}

bool RecordingAudio::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // The end is exclusive: a 1 second effect started at 10 plays at 10.9 but not at 11.
    return it->second.loop || now_() - it->second.start < it->second.length;
}

void RecordingAudio::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = ClampVolume(volume);
    calls_.push_back({"volume", it->second.name, it->second.volume, voice});
}

double RecordingAudio::Position(int voice) const {
    if (!IsPlaying(voice)) return 0;
    const Voice& v = voices_.at(voice);
    double t = now_() - v.start;
    // A looping 2 second clip is at position 1 after 5 seconds. The length check avoids fmod by
    // zero, which gives NaN.
    return v.loop && v.length > 0 ? std::fmod(t, v.length) : t;
}

void RecordingAudio::StopAllEffects() {
    // Recorded even if no effect is playing; voice 0 marks a call that concerns no single voice.
    calls_.push_back({"stopEffects", "", 0, 0});
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.music ? std::next(it) : voices_.erase(it);
}

void RecordingAudio::StopMusic() {
    calls_.push_back({"stopMusic", "", 0, 0});
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.music ? voices_.erase(it) : std::next(it);
}

void RecordingAudio::SetMusicVolume(float volume) {
    // Kept apart from the volume of each voice, so voices still report the value they were given.
    musicVolume_ = ClampVolume(volume);
    calls_.push_back({"musicVolume", "", musicVolume_, 0});
}

std::string RecordingAudio::ClipOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? "" : it->second.name;
}

}  // namespace engine
