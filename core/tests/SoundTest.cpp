/*
 * Checks sound effects, background music and haptics mainly by what reaches the output. The
 * fixture installs a recording audio output, and tests read its call list through Plays() and its
 * live voices through IsPlaying(). A clip exists for the players when its name is in the output's
 * set, so a test makes one unloadable by erasing it. Tests move time with engine.Step, mostly in
 * 0.125 s frames, a fraction that binary floats hold exactly, so 4 x 0.125 reaches 0.5 with no
 * rounding error. The on/off switches live in the preferences, which the fixture turns on before
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioSourceSlot.h"
#include "core/BGMPlayer.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/VibrationPlayer.h"
#include "core/tests/CoreFixture.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "platform/Haptics.h"

using engine::GameObject;
using SOUND = SoundPlayer::SOUND;

namespace {

// The engine's recording output, with the clips a test declares instead of packaged files.
class ClipsAudio : public engine::RecordingAudio {
public:
    // The set is keyed by std::string and has no mixed-type lookup, so the view is copied into a
    // string for the search.
    bool HasClip(std::string_view name) const override { return clips.count(std::string(name)) > 0; }
    std::set<std::string> clips;
};

// One started sound, copied out of a recorded call. The volume is the one recorded at the start,
// so a later fade does not show here; the voice is what audio->IsPlaying takes.
struct Played {
    std::string clip;
    float volume;
    int voice;
};

// Set-up is in the constructor and teardown in the destructor, so a derived fixture such as
// HapticsTest sets up after this one and undoes its part before it.
class SoundTest : public coretest::CoreTest {
protected:
    // The initializer saves the current root before the body overwrites it; the destructor puts it
    // back, because the root is a static setting that outlives the test.
    SoundTest() : generatedRoot_(engine::Resources::GeneratedRoot()) {
        // Clip lengths then are the output's default second, whatever the build generated.
        engine::Resources::SetGeneratedRoot("");
        auto owned = std::make_unique<ClipsAudio>();
        // The raw pointer has to be taken before the move below, which leaves owned empty.
        audio = owned.get();
        engine::Audio::Install(std::move(owned));
        for (const char* name : SoundPlayer::sounds) audio->clips.insert(name);
        audio->clips.insert("BGM_001");
        audio->clips.insert("BGM_002");
        // All three switches are written here so that no test rests on their defaults; a test that
        // needs one off writes over it.
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::SOUND_ON, true);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::MUSIC_ON, true);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::VIBRATION_ON, true);
    }
    ~SoundTest() override {
        // The players are destroyed while the recording output is still installed, so anything
        // they do to their voices on the way out goes to it. The audio pointer must not be used
        // after the next line.
        engine.DestroyAll();
        engine::Audio::Install(nullptr);
        engine::Resources::SetGeneratedRoot(generatedRoot_);
    }

    // The effects and tracks started so far, in order.
    std::vector<Played> Plays() const {
        // The result is a copy of the moment: a test that starts more sounds has to call this
        // again to see them.
        std::vector<Played> out;
        for (const auto& c : audio->Calls())
            if (c.what == "effect" || c.what == "music") out.push_back({c.name, c.value, c.voice});
        return out;
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& p : Plays()) out.push_back(p.clip);
        return out;
    }
    // The first call recorded for the voice decides, and later entries with the same voice are not
    // looked at. A voice with no entry gives false.
    bool Music(int voice) const {
        for (const auto& c : audio->Calls())
            if (c.voice == voice) return c.what == "music";
        return false;
    }

    // Borrowed: engine::Audio owns the output from Install until the destructor replaces it.
    ClipsAudio* audio = nullptr;

private:
    std::string generatedRoot_;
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
    // The player is created while sound is still on, so a refusal below has to come from a check
    // made after creation.
    auto* player = SoundPlayer::Create(nullptr, 3, 0.5f);
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::SOUND_ON, c.soundOn);
    player->SetDisabled(c.disabled);
    player->Play(SOUND::CLICK);
    auto plays = Plays();
    // An ASSERT rather than an EXPECT, since plays[0] below would read past the end of an empty
    // list.
    ASSERT_EQ(plays.size(), c.played ? 1u : 0u);
    EXPECT_EQ(player->IndexList(), c.played ? 0 : -1);  // a refused effect leaves the ring alone
    if (c.played) {
        EXPECT_EQ(plays[0].clip, "click");
        EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);  // every play starts at the player's volume
    }
}

// The four rows cover both switches in every combination, and only sound on with the player
// enabled lets the effect through. The first field becomes the test's name suffix, so it must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, SoundGate,
                         testing::Values(GateCase{"On", true, false, true},
                                         GateCase{"Off", false, false, false},
                                         GateCase{"Disabled", true, true, false},
                                         GateCase{"OffAndDisabled", false, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SoundTest, TheRingStartsAtSlotZeroAndWraps) {
    auto* player = SoundPlayer::Create(nullptr, 3);
    // Four effects for three slots: the indexes run 0, 1, 2 and then back to 0, so CLICK lands on
    // the slot that SELECT_CARD had.
    const SOUND order[] = {SOUND::SELECT_CARD, SOUND::SHOW_POPUP, SOUND::CLOSE, SOUND::CLICK};
    std::vector<int> indexes;
    for (SOUND s : order) {
        player->Play(s);
        indexes.push_back(player->IndexList());
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0}));
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 4u);
    // The fourth effect took the first one's slot and cut it off; the other two still play.
    EXPECT_FALSE(audio->IsPlaying(plays[0].voice));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(audio->IsPlaying(plays[i].voice)) << i;
    EXPECT_TRUE(player->IsPlayingSameEff("click"));
    EXPECT_FALSE(player->IsPlayingSameEff("Select_f_v1"));
    EXPECT_TRUE(player->IsPlayingSameEff("Popup_d_v1"));
    EXPECT_TRUE(player->IsPlayingSameEff("CloseCancel_e_v1"));
}

TEST_F(SoundTest, AClipThatCannotBeLoadedIsSkippedSilently) {
    auto* player = SoundPlayer::Create(nullptr, 3);
    // This is the clip behind BOX_OPEN, so the first call below fails on a listed sound and the
    // second on a name that was never listed.
    audio->clips.erase("MFX_007");
    coretest::LogCapture log;
    player->Play(SOUND::BOX_OPEN);
    player->Play("NoSuchClip");
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(player->IndexList(), -1);
    EXPECT_TRUE(log.Lines().empty());
    // The two refusals leave the player usable: a clip that exists still plays, and it is the only
    // one recorded.
    player->Play(SOUND::PLAYBALL);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"playball"}));
}

TEST_F(SoundTest, NotDuplicatedWaitsForTheSameClipToFinish) {
    auto* player = SoundPlayer::Create(nullptr, 3);
    // The last argument asks for no duplicates. The check goes by clip name, so a different clip
    // passes while this one is still sounding.
    player->Play(SOUND::SCORE, 0, 1, true);
    player->Play(SOUND::SCORE, 0, 1, true);  // still playing: skipped
    player->Play(SOUND::CLICK, 0, 1, true);  // another clip: plays
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Score_d_v1", "click"}));
    engine.Step(9, 0.125);  // 1.125 s: both clips are over
    player->Play(SOUND::SCORE, 0, 1, true);
    player->Play(SOUND::SCORE);  // duplicates are fine when not asked otherwise
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Score_d_v1", "click", "Score_d_v1", "Score_d_v1"}));
}

// A delayed effect waits in real time, so a paused game does not hold it back.
TEST_F(SoundTest, ADelayedEffectStartsAfterItsWaitInRealTime) {
    auto* player = SoundPlayer::Create(nullptr, 2);
    engine::Time::SetTimeScale(0);
    player->Play(SOUND::HIT_LONG, 0.5f);
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(player->IsPlayingSameEff("SFX_004"));  // waiting for its start counts as playing
    // Three frames make 0.375 s, short of the 0.5 s delay; the single frame after them reaches
    // exactly 0.5 s.
    engine.Step(3, 0.125);
    EXPECT_TRUE(Plays().empty());
    engine.Step(1, 0.125);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"SFX_004"}));
    engine::Time::SetTimeScale(1);
}

TEST_F(SoundTest, StartingASlotAgainCancelsItsDelayedStart) {
    auto* player = SoundPlayer::Create(nullptr, 1);
    player->Play(SOUND::HIT_LONG, 0.5f);
    player->Play(SOUND::CLICK);  // the only slot: the waiting effect is cut off before it starts
    // Eight frames make 1 s, well past the 0.5 s delay, so a start that had not been cancelled
    // would be in the list by now.
    engine.Step(8, 0.125);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"click"}));
}

TEST_F(SoundTest, AValueOutsideTheListIsRefused) {
    auto* player = SoundPlayer::Create(nullptr, 2);
    coretest::LogCapture log;
    // A cast can carry a value past either end of the list into Play. Each of the two calls is
    // refused with one log line, unlike a missing clip, which is silent.
    player->Play(static_cast<SOUND>(31));
    player->Play(static_cast<SOUND>(-1));
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SoundTest, FadeOutLowersToSilenceThenStopsAndRestoresTheVolume) {
    auto* music = BGMPlayer::Create(nullptr, 2, 0.8f);
    music->SetBGM("BGM_001");
    engine.Step();
    // The slot has to be looked up after SetBGM, because starting a track moves the index.
    AudioSourceSlot* slot = music->_listAudioSlot[music->IndexList()].get();
    music->PlayFadeOut(0, 1.0f);
    // Half of the 1 s fade has passed, so the volume lies strictly between silence and the
    // starting 0.8.
    engine.Step(4, 0.125);
    EXPECT_TRUE(slot->IsPlaying());
    EXPECT_LT(slot->Volume(), 0.8f);
    EXPECT_GT(slot->Volume(), 0.0f);
    // Twelve frames in all make 1.5 s, past the end of the fade. The volume goes back up once the
    // slot has stopped, ready for its next track.
    engine.Step(8, 0.125);
    EXPECT_FALSE(slot->IsPlaying());
    EXPECT_FLOAT_EQ(slot->Volume(), 0.8f);
    // The output heard the volume fall.
    int volumeCalls = 0;
    // Each comparison adds 0 or 1. The strict bound leaves out calls at the full 0.8, and more
    // than four lower values show a gradual fall rather than one jump.
    for (const auto& c : audio->Calls()) volumeCalls += c.what == "volume" && c.value < 0.8f;
    EXPECT_GT(volumeCalls, 4);
}

TEST_F(SoundTest, FadeOutGivesUpWhenItsSlotStartsAgain) {
    auto* music = BGMPlayer::Create(nullptr, 2, 1.0f);
    music->SetBGM("BGM_001");
    engine.Step();
    music->PlayFadeOut(0, 2.0f);
    engine.Step(2, 0.125);
    // With two slots, BGM_001 starts in slot 1, BGM_002 takes slot 0, and the second BGM_001 is
    // back in slot 1, where the fade was working.
    music->StopBGM();
    music->SetBGM("BGM_002");
    music->SetBGM("BGM_001");  // the faded slot plays again
    // Three more seconds carry the clock past the 2 s fade. A fade still at work would have
    // lowered the volume or stopped the new track.
    engine.Step(24, 0.125);
    AudioSourceSlot* slot = music->_listAudioSlot[music->IndexList()].get();
    EXPECT_EQ(slot->Clip(), "BGM_001");
    EXPECT_TRUE(slot->IsPlaying());
    EXPECT_FLOAT_EQ(slot->Volume(), 1.0f);
}

// With no apply time and the clip not yet past the start time there is no span to fade over: the fade
// ends at once instead of dividing by zero.
TEST_F(SoundTest, FadeOutWithoutASpanEndsAtOnce) {
    auto* player = SoundPlayer::Create(nullptr, 1, 1.0f);
    player->Play(SOUND::GAME_FINISH);
    player->PlayFadeOut(5.0f, 0);
    engine.Step();
    EXPECT_FALSE(player->IsPlayingSameEff("MFX_003"));
    EXPECT_FLOAT_EQ(player->_listAudioSlot[0]->Volume(), 1.0f);
}

// ---- music

TEST_F(SoundTest, MusicKeepsOneTrackAndSwitchesOnTheNextSlot) {
    auto* music = BGMPlayer::Create(nullptr, 2);
    music->SetBGM("BGM_001");
    // The music index rests at 0 before the first track, so that track goes to slot 1, whereas the
    // effects' index rests at -1 and their first slot is 0.
    EXPECT_EQ(music->IndexList(), 1);
    auto plays = Plays();
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001"}));
    EXPECT_TRUE(Music(plays[0].voice));
    const int first = plays[0].voice;
    // Twenty frames make 2.5 s, longer than the one-second clip, so a track that did not loop
    // would have ended.
    engine.Step(20, 0.125);
    EXPECT_TRUE(audio->IsPlaying(first));  // it loops

    music->SetBGM("BGM_001");  // already playing: nothing
    EXPECT_EQ(Plays().size(), 1u);

    music->SetBGM("BGM_002");
    plays = Plays();
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001", "BGM_002"}));
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(plays[1].voice));
    EXPECT_EQ(music->IndexList(), 0);

    // The last argument says whether to stop the previous track. With false both slots sound at
    // once, and StopBGM below has to silence both.
    music->SetBGM("BGM_001", 0, false);  // the previous track is kept on request
    plays = Plays();
    EXPECT_TRUE(audio->IsPlaying(plays[1].voice));
    EXPECT_TRUE(audio->IsPlaying(plays[2].voice));

    music->StopBGM();
    EXPECT_FALSE(audio->IsPlaying(plays[1].voice));
    EXPECT_FALSE(audio->IsPlaying(plays[2].voice));
}

TEST_F(SoundTest, MusicFollowsItsSetting) {
    auto* music = BGMPlayer::Create(nullptr, 2);
    // Written straight to the preference, not through SetEnable, so SetBGM has to consult the
    // setting itself.
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::MUSIC_ON, false);
    music->SetBGM("BGM_001");
    music->SetBGM("");
    EXPECT_TRUE(Plays().empty());

    music->SetEnable(true);  // turning music on starts the lobby track
    EXPECT_TRUE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::MUSIC_ON));
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001"}));

    music->SetEnable(true);  // unchanged: no restart
    EXPECT_EQ(Plays().size(), 1u);

    music->SetEnable(false);
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::MUSIC_ON));
    EXPECT_FALSE(audio->IsPlaying(Plays()[0].voice));
}

TEST_F(SoundTest, AMissingTrackIsSkippedButRemembered) {
    auto* music = BGMPlayer::Create(nullptr, 2);
    // The name is stored although nothing starts, and the index stays at 0, so a failed request
    // does not use up a slot.
    music->SetBGM("BGM_404");
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(music->LastMusicName(), "BGM_404");
    EXPECT_EQ(music->IndexList(), 0);
    music->SetBGM("BGM_001");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"BGM_001"}));
}

// ---- haptics

class HapticsTest : public SoundTest, public testing::WithParamInterface<bool> {
protected:
    HapticsTest() {
        // Shared ownership lets the test read the record through its own pointer while
        // VibrationPlayer uses the same object.
        haptics = std::make_shared<platform::RecordingHaptics>();
        VibrationPlayer::SetHaptics(haptics);
    }
    ~HapticsTest() override {
        // The base destructor destroys the objects too, but it runs after this one; doing it here
        // removes the vibration players while their recorder is still set.
        engine.DestroyAll();
        VibrationPlayer::SetHaptics(nullptr);
    }
    std::shared_ptr<platform::RecordingHaptics> haptics;
};

TEST_P(HapticsTest, EveryPulseAndVibrationIsGatedBySetting) {
    const bool on = GetParam();
    auto* player = GameObject::Create("vibrationPlayer")->AddComponent<VibrationPlayer>();
    VibrationPlayer::SetEnable(on);
    EXPECT_EQ(VibrationPlayer::IsEnabled(), on);
    // Pulses recorded up to here, such as any from SetEnable, are left out of the comparison.
    const size_t before = haptics->Played().size();

    player->SetVibration(0);
    player->HapticImpactLight();
    player->HapticImpactMedium();
    player->HapticImpactHeavy();
    player->HapticSelection();
    player->HapticNotiSuccess();
    player->HapticNotiWarning();
    player->HapticNotiError();
    using K = platform::HapticKind;
    // Copied once so that both iterators below belong to the same vector; two separate calls to
    // Played() might not give that.
    const std::vector<K> all = haptics->Played();
    const std::vector<K> played(all.begin() + static_cast<long>(before), all.end());
    if (on) {
        EXPECT_EQ(played,
                  (std::vector<K>{K::Vibrate, K::ImpactLight, K::ImpactMedium, K::ImpactHeavy, K::Selection,
                                  K::NotificationSuccess, K::NotificationWarning, K::NotificationFailure}));
    } else {
        EXPECT_TRUE(played.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, HapticsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// Pulses come for the whole session: the adapter the client runs on keeps none of them.
TEST_F(SoundTest, TheClientsOwnHapticsAdapterKeepsNoRecord) {
    // Null puts the default adapter back. The cast gives a null pointer for any adapter that is
    // not the recording one.
    VibrationPlayer::SetHaptics(nullptr);
    EXPECT_EQ(dynamic_cast<platform::RecordingHaptics*>(&VibrationPlayer::Haptics()), nullptr);
}

// A plain test on the parameterized fixture: it runs once and must not call GetParam().
TEST_F(HapticsTest, ADelayedVibrationWaitsInGameTime) {
    auto* player = GameObject::Create("vibrationPlayer")->AddComponent<VibrationPlayer>();
    // The haptics are prepared while the component is active and released when its object is
    // switched off, which the last lines check.
    EXPECT_TRUE(haptics->IsPrepared());
    player->SetVibration(0.5f);
    engine.Step(3, 0.125);
    EXPECT_TRUE(haptics->Played().empty());
    // Three frames gave 0.375 s, short of the 0.5 s wait; these two bring it to 0.625 s.
    engine.Step(2, 0.125);
    EXPECT_EQ(haptics->Played(), (std::vector<platform::HapticKind>{platform::HapticKind::Vibrate}));
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(haptics->IsPrepared());
}

}  // namespace
