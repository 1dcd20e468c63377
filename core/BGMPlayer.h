#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Singleton.h"

class AudioSourceSlot;
namespace engine {
class GameObject;
}

// One looping background track at a time, gated by the "music_on" setting. A new track starts on
// the next slot of a ring of at least two, and the previous one is stopped after it has started.
// Comes with the start-up template and stays across scene loads.
class BGMPlayer : public engine::Singleton<BGMPlayer> {
public:
    static constexpr const char* MUSIC_BGM_LOBBY = "BGM_001";
    static constexpr const char* MUSIC_BGM_PLAY = "BGM_002";

    // The player as the start-up template makes it: `slotCount` looping music slots under `parent`.
    static BGMPlayer* Create(engine::GameObject* parent, int slotCount = 2, float volume = 1.0f);

    void Awake() override;

    // Plays a music track after `WaitTime` seconds, stopping the previous one unless told not to.
    // Nothing when the track is already playing, the name is empty or music is off.
    void SetBGM(const std::string& fileName, float WaitTime = 0, bool stopPreBGM = true);
    bool IsAvailableBGM(std::string_view fileName) const;
    void StopBGM();
    // Stores the music setting when it changes; turning it on starts "BGM_001", off stops the music.
    void SetEnable(bool isEnable);
    void SetMusicVolume(float volume);
    // Fades out the current track; the last three arguments are not used.
    void PlayFadeOut(float fadeStartTime, float fadeApplyTime, const std::string& fileName = "",
                     float WaitTime = 0, float pitch = 1);

    float BGMVolume = 1.0f;
    std::vector<engine::Ref<AudioSourceSlot>> _listAudioSlot;
    int IndexList() const { return _idxList; }
    const std::string& LastMusicName() const { return _lastMusicName; }

private:
    AudioSourceSlot* Slot(int index) const;

    int _idxList = 0;
    std::string _lastMusicName;
};
