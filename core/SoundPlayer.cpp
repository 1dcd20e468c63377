/*
 * Starts sound effects on a ring of audio slots. The SOUND overload turns its value into a clip
 * name and hands over to the string overload, which applies the checks, moves to the next slot and
 * starts the clip there. PlayFadeOut relies on the slot index that this leaves behind, while
 * SetVolume and StopAllSound go over the whole ring.
 */
#include "core/SoundPlayer.h"

#include "core/AudioSourceSlot.h"
#include "core/PlayerPrefManager.h"
#include "data/Persistence.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

SoundPlayer* SoundPlayer::Create(engine::GameObject* parent, int slotCount, float volume) {
    // Built inactive so that the player wakes once its slots and volume are set, as a template would.
    auto* object = engine::GameObject::Create("SoundPlayer", parent);
    object->SetActive(false);
    auto* player = object->AddComponent<SoundPlayer>();
    player->SoundVolume = volume;
    for (int i = 0; i < slotCount; ++i) {
        auto* slot = engine::GameObject::Create("AudioSlot" + std::to_string(i), object);
        player->_listAudioSlot.emplace_back(slot->AddComponent<AudioSourceSlot>(false));
    }
    object->SetActive(true);
    return player;
}

void SoundPlayer::Awake() {
    // A player that fails to claim the instance stops here, so its slots get no volume and it is
    // not kept across scene loads.
    if (!ClaimInstance()) return;
    for (auto& slot : _listAudioSlot)
        if (slot) slot->SetInfo(SoundVolume);
    KeepAcrossSceneLoads(gameObject());
}

void SoundPlayer::Play(SOUND sound, float WaitTime, float pitch, bool notDuplicated) {
    // A negative value becomes a huge index, so the one comparison below rejects both ends of the
    // range.
    auto index = static_cast<size_t>(sound);
    if (index >= sounds.size()) {
        engine::Log::Warning("SoundPlayer: no sound " + std::to_string(static_cast<int>(sound)));
        return;
    }
    Play(std::string(sounds[index]), WaitTime, pitch, notDuplicated);
}

void SoundPlayer::Play(const std::string& fileName, float WaitTime, float pitch, bool notDuplicated) {
    if (!PlayerPrefManager::GetBoolForKey(PlayerPrefManager::SOUND_ON) || _isDisable) return;
    if (notDuplicated && IsPlayingSameEff(fileName)) return;
    if (!engine::Audio::Get().HasClip(fileName)) return;
    if (_listAudioSlot.empty()) return;

    // With 8 slots the index goes from -1 to 0 on the first effect, climbs to 7 and then wraps to
    // 0. It moves only after the checks above, so a refused effect uses up no slot.
    int next = _idxList + 1 >= static_cast<int>(_listAudioSlot.size()) ? 0 : _idxList + 1;
    _idxList = next;
    AudioSourceSlot* slot = _listAudioSlot[next].get();
    if (!slot) return;
    // The engine's output plays every clip at its own pitch.
    (void)pitch;
    slot->SetClip(fileName);
    slot->SetVolume(1);
    if (WaitTime <= 0)
        slot->Play();
    else
        slot->PlayDelayed(WaitTime);
}

bool SoundPlayer::IsPlayingSameEff(std::string_view fileName) const {
    for (const auto& slot : _listAudioSlot) {
        if (slot && slot->Clip() == fileName && slot->IsPlaying()) return true;
    }
    return false;
}

void SoundPlayer::SetVolume(float volume) {
    for (auto& slot : _listAudioSlot)
        if (slot) slot->SetInfo(volume);
}

void SoundPlayer::StopAllSound() {
    for (auto& slot : _listAudioSlot)
        if (slot) slot->Stop();
}

void SoundPlayer::PlayFadeOut(float fadeStartTime, float fadeApplyTime, const std::string& /*fileName*/,
                              float /*WaitTime*/, float /*pitch*/) {
    // The index is -1 until the first effect, so a fade asked for before that does nothing.
    if (_idxList < 0 || _idxList >= static_cast<int>(_listAudioSlot.size())) return;
    if (auto* slot = _listAudioSlot[_idxList].get()) slot->FadeOut(fadeStartTime, fadeApplyTime);
}
