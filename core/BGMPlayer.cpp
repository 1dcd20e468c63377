/*
 * Plays background music on a ring of audio slots, each a component on its own child object.
 * SetBGM asks IsAvailableBGM, moves _idxList to the next slot, starts the clip there and then
 * stops the slot it left. _idxList and _lastMusicName together describe the current track, and
 * both the duplicate check and PlayFadeOut depend on them.
 */
#include "core/BGMPlayer.h"

#include "core/AudioSourceSlot.h"
#include "core/PlayerPrefManager.h"
#include "data/Persistence.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"

BGMPlayer* BGMPlayer::Create(engine::GameObject* parent, int slotCount, float volume) {
    auto* object = engine::GameObject::Create("BGMPlayer", parent);
    // Awake pushes BGMVolume into the slots, so the volume and the slots are set up before the
    // object becomes active.
    object->SetActive(false);
    auto* player = object->AddComponent<BGMPlayer>();
    player->BGMVolume = volume;
    for (int i = 0; i < slotCount; ++i) {
        auto* slot = engine::GameObject::Create("MusicSlot" + std::to_string(i), object);
        player->_listAudioSlot.emplace_back(slot->AddComponent<AudioSourceSlot>(true));
    }
    object->SetActive(true);
    return player;
}

void BGMPlayer::Awake() {
    if (!ClaimInstance()) return;
    SetMusicVolume(BGMVolume);
    KeepAcrossSceneLoads(gameObject());
}

AudioSourceSlot* BGMPlayer::Slot(int index) const {
    if (index < 0 || index >= static_cast<int>(_listAudioSlot.size())) return nullptr;
    return _listAudioSlot[index].get();
}

bool BGMPlayer::IsAvailableBGM(std::string_view fileName) const {
    if (fileName.empty()) return false;
    // The same name is refused only while its slot is playing; a track that has stopped can be
    // started again.
    if (fileName == _lastMusicName)
        if (auto* current = Slot(_idxList); current && current->IsPlaying()) return false;
    return PlayerPrefManager::GetBoolForKey(PlayerPrefManager::MUSIC_ON);
}

void BGMPlayer::SetBGM(const std::string& fileName, float WaitTime, bool stopPreBGM) {
    if (!IsAvailableBGM(fileName)) return;
    const bool loaded = engine::Audio::Get().HasClip(fileName);
    // Recorded even when the clip is missing or there are no slots; in that case the current track
    // plays on.
    _lastMusicName = fileName;
    if (!loaded || _listAudioSlot.empty()) return;

    const int previous = _idxList;
    // Wraps at the end of the ring: with two slots the index runs 0, 1, 0, so the very first track
    // starts in slot 1.
    _idxList = _idxList + 1 >= static_cast<int>(_listAudioSlot.size()) ? 0 : _idxList + 1;
    AudioSourceSlot* slot = Slot(_idxList);
    if (!slot) return;
    slot->SetClip(fileName);
    if (WaitTime <= 0)
        slot->Play();
    else
        slot->PlayDelayed(WaitTime);
    // With a single slot the previous track is the one just started.
    if (stopPreBGM && previous != _idxList)
        if (auto* old = Slot(previous)) old->Stop();
}

void BGMPlayer::StopBGM() {
    // Goes through the whole ring, because a SetBGM call with stopPreBGM false can leave an older
    // slot sounding.
    for (int i = 0; i < static_cast<int>(_listAudioSlot.size()); ++i)
        if (auto* slot = Slot(i)) slot->Stop();
}

void BGMPlayer::SetEnable(bool isEnable) {
    if (isEnable == PlayerPrefManager::GetBoolForKey(PlayerPrefManager::MUSIC_ON)) return;
    // Stored before SetBGM is called, which reads this setting and would otherwise refuse to start
    // the lobby track.
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::MUSIC_ON, isEnable);
    if (isEnable)
        SetBGM(MUSIC_BGM_LOBBY);
    else
        StopBGM();
}

void BGMPlayer::SetMusicVolume(float volume) {
    for (auto& slot : _listAudioSlot)
        if (slot) slot->SetInfo(volume);
}

void BGMPlayer::PlayFadeOut(float fadeStartTime, float fadeApplyTime, const std::string& /*fileName*/,
                            float /*WaitTime*/, float /*pitch*/) {
    if (auto* slot = Slot(_idxList)) slot->FadeOut(fadeStartTime, fadeApplyTime);
}
