#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioSourceSlot.h"
#include "core/BGMPlayer.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/VibrationPlayer.h"
#include "core/tests/CoreFixture.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

using engine::GameObject;
using SOUND = SoundPlayer::SOUND;

namespace {

class SoundTest : public coretest::CoreTest {
protected:
    SoundTest() {
        audio = std::make_shared<engine::RecordingAudio>();
        engine::Audio::SetDevice(audio);
        for (const char* name : SoundPlayer::sounds) audio->SetClip(name, 1.0);
        audio->SetClip("BGM_001", 60.0);
        audio->SetClip("BGM_002", 60.0);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::SOUND_ON, true);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::MUSIC_ON, true);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::VIBRATION_ON, true);
    }
    ~SoundTest() override {
        engine.DestroyAll();
        engine::Audio::SetDevice(nullptr);
    }

    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& p : audio->played) out.push_back(p.clip);
        return out;
    }

    std::shared_ptr<engine::RecordingAudio> audio;
};

struct GateCase {
    const char* name;
    bool soundOn;
    bool disabled;
    bool played;
};

class SoundGate : public SoundTest, public testing::WithParamInterface<GateCase> {};

TEST_P(SoundGate, EffectsPlayOnlyWithSoundOnAndThePlayerEnabled) {
    const auto& c = GetParam();
    auto* player = SoundPlayer::Create(nullptr, 3, 0.5f);
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::SOUND_ON, c.soundOn);
    player->SetDisabled(c.disabled);
    player->Play(SOUND::CLICK);
    ASSERT_EQ(audio->played.size(), c.played ? 1u : 0u);
    EXPECT_EQ(player->IndexList(), c.played ? 0 : -1);  // a refused effect leaves the ring alone
    if (c.played) {
        EXPECT_EQ(audio->played[0].clip, "click");
        EXPECT_FLOAT_EQ(audio->played[0].volume, 0.5f);  // every play starts at the player's volume
        EXPECT_FLOAT_EQ(audio->played[0].pitch, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SoundGate,
                         testing::Values(GateCase{"On", true, false, true},
                                         GateCase{"Off", false, false, false},
                                         GateCase{"Disabled", true, true, false},
                                         GateCase{"OffAndDisabled", false, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SoundTest, TheRingStartsAtSlotZeroAndWraps) {
    auto* player = SoundPlayer::Create(nullptr, 3);
    const SOUND order[] = {SOUND::SELECT_CARD, SOUND::SHOW_POPUP, SOUND::CLOSE, SOUND::CLICK};
    std::vector<int> indexes;
    for (SOUND s : order) {
        player->Play(s);
        indexes.push_back(player->IndexList());
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0}));
    ASSERT_EQ(audio->played.size(), 4u);
    // The fourth effect took the first one's slot and cut it off; the other two still play.
    EXPECT_EQ(audio->played[3].voice, audio->played[0].voice);
    EXPECT_NE(audio->played[1].voice, audio->played[0].voice);
    EXPECT_TRUE(player->IsPlayingSameEff("click"));
    EXPECT_FALSE(player->IsPlayingSameEff("Select_f_v1"));
    EXPECT_TRUE(player->IsPlayingSameEff("Popup_d_v1"));
    EXPECT_TRUE(player->IsPlayingSameEff("CloseCancel_e_v1"));
}

TEST_F(SoundTest, AClipThatCannotBeLoadedIsSkippedSilently) {
    auto* player = SoundPlayer::Create(nullptr, 3);
    audio->SetClip("MFX_007", -1);
    coretest::LogCapture log;
    player->Play(SOUND::BOX_OPEN);
    player->Play("NoSuchClip");
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(player->IndexList(), -1);
    EXPECT_TRUE(log.Lines().empty());
    player->Play(SOUND::PLAYBALL);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"playball"}));
}

TEST_F(SoundTest, NotDuplicatedWaitsForTheSameClipToFinish) {
    auto* player = SoundPlayer::Create(nullptr, 3);
    player->Play(SOUND::SCORE, 0, 1, true);
    player->Play(SOUND::SCORE, 0, 1, true);  // still playing: skipped
    player->Play(SOUND::CLICK, 0, 1, true);  // another clip: plays
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Score_d_v1", "click"}));
    engine.Step(9, 0.125);  // 1.125 s: both clips are over
    player->Play(SOUND::SCORE, 0, 1, true);
    player->Play(SOUND::SCORE);  // duplicates are fine when not asked otherwise
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Score_d_v1", "click", "Score_d_v1", "Score_d_v1"}));
}

TEST_F(SoundTest, DelayAndPitchReachTheOutput) {
    auto* player = SoundPlayer::Create(nullptr, 2);
    player->Play(SOUND::HIT_LONG, 0.5f, 1.25f);
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_DOUBLE_EQ(audio->played[0].delay, 0.5);
    EXPECT_FLOAT_EQ(audio->played[0].pitch, 1.25f);
    EXPECT_TRUE(player->IsPlayingSameEff("SFX_004"));  // waiting for its start counts as playing
}

TEST_F(SoundTest, AValueOutsideTheListIsRefused) {
    auto* player = SoundPlayer::Create(nullptr, 2);
    coretest::LogCapture log;
    player->Play(static_cast<SOUND>(31));
    player->Play(static_cast<SOUND>(-1));
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SoundTest, FadeOutLowersToSilenceThenStopsAndRestoresTheVolume) {
    auto* player = SoundPlayer::Create(nullptr, 2, 0.8f);
    audio->SetClip("MFX_003", 10.0);
    player->Play(SOUND::GAME_FINISH);
    engine.Step();
    player->PlayFadeOut(0, 1.0f);
    AudioSourceSlot* slot = player->_listAudioSlot[0].get();
    engine.Step(4, 0.125);
    EXPECT_TRUE(slot->AudioSource()->IsPlaying());
    EXPECT_LT(slot->AudioSource()->volume(), 0.8f);
    engine.Step(8, 0.125);
    EXPECT_FALSE(slot->AudioSource()->IsPlaying());
    EXPECT_FLOAT_EQ(slot->AudioSource()->volume(), 0.8f);
}

TEST_F(SoundTest, FadeOutGivesUpWhenItsSlotStartsAgain) {
    auto* player = SoundPlayer::Create(nullptr, 1, 1.0f);
    audio->SetClip("MFX_003", 10.0);
    player->Play(SOUND::GAME_FINISH);
    engine.Step();
    player->PlayFadeOut(0, 2.0f);
    engine.Step(2, 0.125);
    player->Play(SOUND::GAME_FINISH);  // the only slot starts again
    engine.Step(24, 0.125);
    EXPECT_TRUE(player->IsPlayingSameEff("MFX_003"));
    EXPECT_FLOAT_EQ(player->_listAudioSlot[0]->AudioSource()->volume(), 1.0f);
}

// With no apply time and the clip not yet past the start time there is no span to fade over: the fade
// ends at once instead of dividing by zero.
TEST_F(SoundTest, FadeOutWithoutASpanEndsAtOnce) {
    auto* player = SoundPlayer::Create(nullptr, 1, 1.0f);
    audio->SetClip("MFX_003", 10.0);
    player->Play(SOUND::GAME_FINISH);
    player->PlayFadeOut(5.0f, 0);
    engine.Step();
    EXPECT_FALSE(player->IsPlayingSameEff("MFX_003"));
    EXPECT_FLOAT_EQ(player->_listAudioSlot[0]->AudioSource()->volume(), 1.0f);
}

// ---- music

TEST_F(SoundTest, MusicKeepsOneTrackAndSwitchesOnTheNextSlot) {
    auto* music = BGMPlayer::Create(nullptr, 2);
    music->SetBGM("BGM_001");
    EXPECT_EQ(music->IndexList(), 1);
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001"}));
    EXPECT_TRUE(audio->played[0].loop);
    const int first = audio->played[0].voice;

    music->SetBGM("BGM_001");  // already playing: nothing
    EXPECT_EQ(audio->played.size(), 1u);

    music->SetBGM("BGM_002");
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001", "BGM_002"}));
    EXPECT_NE(audio->played[1].voice, first);
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(audio->played[1].voice));
    EXPECT_EQ(music->IndexList(), 0);

    music->SetBGM("BGM_001", 0, false);  // the previous track is kept on request
    EXPECT_TRUE(audio->IsPlaying(audio->played[1].voice));
    EXPECT_TRUE(audio->IsPlaying(audio->played[2].voice));

    music->StopBGM();
    EXPECT_FALSE(audio->IsPlaying(audio->played[1].voice));
    EXPECT_FALSE(audio->IsPlaying(audio->played[2].voice));
}

TEST_F(SoundTest, MusicFollowsItsSetting) {
    auto* music = BGMPlayer::Create(nullptr, 2);
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::MUSIC_ON, false);
    music->SetBGM("BGM_001");
    music->SetBGM("");
    EXPECT_TRUE(audio->played.empty());

    music->SetEnable(true);  // turning music on starts the lobby track
    EXPECT_TRUE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::MUSIC_ON));
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001"}));

    music->SetEnable(true);  // unchanged: no restart
    EXPECT_EQ(audio->played.size(), 1u);

    music->SetEnable(false);
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::MUSIC_ON));
    EXPECT_FALSE(audio->IsPlaying(audio->played[0].voice));
}

TEST_F(SoundTest, AMissingTrackIsSkippedButRemembered) {
    auto* music = BGMPlayer::Create(nullptr, 2);
    music->SetBGM("BGM_404");
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(music->LastMusicName(), "BGM_404");
    EXPECT_EQ(music->IndexList(), 0);
    music->SetBGM("BGM_001");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001"}));
}

// ---- haptics

class RecordingHaptics : public VibrationPlayer::Haptics {
public:
    void Vibrate() override { calls.push_back("vibrate"); }
    void Pulse(VibrationPlayer::HapticKind kind) override {
        calls.push_back("pulse" + std::to_string(int(kind)));
    }
    void PrepareEngine() override { calls.push_back("prepare"); }
    void ReleaseEngine() override { calls.push_back("release"); }
    std::vector<std::string> calls;
};

class HapticsTest : public SoundTest, public testing::WithParamInterface<bool> {
protected:
    HapticsTest() {
        haptics = std::make_shared<RecordingHaptics>();
        VibrationPlayer::SetHaptics(haptics);
    }
    ~HapticsTest() override {
        engine.DestroyAll();
        VibrationPlayer::SetHaptics(nullptr);
    }
    std::shared_ptr<RecordingHaptics> haptics;
};

TEST_P(HapticsTest, EveryPulseAndVibrationIsGatedBySetting) {
    const bool on = GetParam();
    auto* player = GameObject::Create("vibrationPlayer")->AddComponent<VibrationPlayer>();
    VibrationPlayer::SetEnable(on);
    EXPECT_EQ(VibrationPlayer::IsEnabled(), on);
    haptics->calls.clear();

    player->SetVibration(0);
    player->HapticImpactLight();
    player->HapticImpactMedium();
    player->HapticImpactHeavy();
    player->HapticSelection();
    player->HapticNotiSuccess();
    player->HapticNotiWarning();
    player->HapticNotiError();
    if (on)
        EXPECT_EQ(haptics->calls, (std::vector<std::string>{"vibrate", "pulse0", "pulse1", "pulse2", "pulse3",
                                                            "pulse4", "pulse5", "pulse6"}));
    else
        EXPECT_TRUE(haptics->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, HapticsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(HapticsTest, ADelayedVibrationWaitsInGameTime) {
    auto* player = GameObject::Create("vibrationPlayer")->AddComponent<VibrationPlayer>();
    EXPECT_EQ(haptics->calls, (std::vector<std::string>{"prepare"}));
    haptics->calls.clear();
    player->SetVibration(0.5f);
    engine.Step(3, 0.125);
    EXPECT_TRUE(haptics->calls.empty());
    engine.Step(2, 0.125);
    EXPECT_EQ(haptics->calls, (std::vector<std::string>{"vibrate"}));
    player->gameObject()->SetActive(false);
    EXPECT_EQ(haptics->calls.back(), "release");
}

}  // namespace
