#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Singleton.h"

class AudioSourceSlot;
namespace engine {
class GameObject;
}

// Short sound effects by a fixed list, gated by the "sound_on" setting (read at every call). The
// player's slots form a ring, so a new effect never cuts off the one started just before it.
// Comes with the start-up template and stays across scene loads.
class SoundPlayer : public engine::Singleton<SoundPlayer> {
public:
    enum class SOUND {
        SELECT_CARD = 0,
        SHOW_POPUP = 1,
        CLOSE = 2,
        BOX_OPEN = 3,
        PLAYBALL = 4,
        HIT_SHORT = 5,
        HIT_LONG = 6,
        BUNT = 7,
        HOMERUN = 8,
        RUN = 9,
        CATCH_CATCHER = 10,
        CATCH_FIELDER = 11,
        TITLE_START = 12,
        MATCH_START = 13,
        GAME_FINISH = 14,
        CARD_APPEAR = 15,
        CARD_UPGRADE = 16,
        CARD_DRAW = 17,
        CARD_DECIDE = 18,
        INNING_CHANGE = 19,
        TIMER_ALERT = 20,
        HOMERUN_CELEBRATION = 21,
        NARRATION_BALL = 22,
        NARRATION_BASEONBALL = 23,
        NARRATION_STRIKE = 24,
        NARRATION_STRIKEOUT = 25,
        WIN_INSTANT_CARD = 26,
        WIN_REGULAR_CARD = 27,
        CLICK = 28,
        SCORE = 29,
        HOMEPLATE_NEW = 30,
    };
    // The resource name of each SOUND value.
    static constexpr std::array<const char*, 31> sounds{"Select_f_v1",
                                                        "Popup_d_v1",
                                                        "CloseCancel_e_v1",
                                                        "MFX_007",
                                                        "playball",
                                                        "SFX_003",
                                                        "SFX_004",
                                                        "SFX_005",
                                                        "SFX_006",
                                                        "select",
                                                        "SFX_008",
                                                        "SFX_009",
                                                        "MFX_004",
                                                        "MFX_002",
                                                        "MFX_003",
                                                        "MFX_008",
                                                        "SFX_016",
                                                        "DrawCard_d_v1",
                                                        "UseCard_c_v1",
                                                        "InningChange_e_v1",
                                                        "SFX_015",
                                                        "MFX_006",
                                                        "Ball",
                                                        "BaseonBall",
                                                        "Strike",
                                                        "StrikeOut",
                                                        "InstantCard_c_v1",
                                                        "RugularCard_c_v1",
                                                        "click",
                                                        "Score_d_v1",
                                                        "Select_b_v2"};

    // The player as the start-up template makes it: `slotCount` effect slots under `parent`.
    static SoundPlayer* Create(engine::GameObject* parent, int slotCount = 8, float volume = 1.0f);

    void Awake() override;

    // Plays an effect after `WaitTime` seconds of real time; with `notDuplicated`, not while the same
    // clip still plays on some slot. Nothing when sound is off, the player is disabled or the clip
    // cannot be loaded. The engine's output plays every clip at its own pitch, so `pitch` has no effect.
    void Play(SOUND sound, float WaitTime = 0, float pitch = 1, bool notDuplicated = false);
    void Play(const std::string& fileName, float WaitTime = 0, float pitch = 1, bool notDuplicated = false);
    bool IsPlayingSameEff(std::string_view fileName) const;
    void SetVolume(float volume);
    void SetDisabled(bool disabled) { _isDisable = disabled; }
    void StopAllSound();
    // Fades out the slot used last; the last three arguments are not used.
    void PlayFadeOut(float fadeStartTime, float fadeApplyTime, const std::string& fileName = "",
                     float WaitTime = 0, float pitch = 1);

    // Copied into every slot's default volume when the player wakes.
    float SoundVolume = 1.0f;
    std::vector<engine::Ref<AudioSourceSlot>> _listAudioSlot;
    int IndexList() const { return _idxList; }

private:
    bool _isDisable = false;
    int _idxList = -1;
};
