/*
 * Shows the personal stadium with the ground the player picked and lets an open slot switch to
 * another. The pick is kept as a saved preference, which SetInfo reads back, while the click
 * handlers move `_MapModeSwitch` between "Selected" and "Choice". Prices, rewards and unlock state
 * go through the shared Fill.
 */
#include "lobby/stadium/PersonalStadiumSlot.h"

#include <algorithm>

#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/stadium/StadiumSelect.h"
#include "ui/TibSwitch.h"

void PersonalStadiumSlot::SetInfo(StadiumSelect* stadiumSelect, StadiumStatus status, int TrophyPrice,
                                  int cost, int reward, int winTrophy, int loseTrophy) {
    // A refill closes a ground choice left open, so the slot is back on the picked ground.
    if (auto* mode = _MapModeSwitch.get()) mode->SetCase("Selected");
    _stadiumSelect = stadiumSelect;
    // A damaged stored value still names one of the five grounds.
    _NowSelectedStadium =
        std::clamp(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_PERSONAL_STADIUM_INDEX), 0, 4);
    if (auto* texture = _textureStadium.get()) texture->SetTexture(GroundTexture(_NowSelectedStadium));
    Fill(status, TrophyPrice, cost, reward, winTrophy, loseTrophy);
}

void PersonalStadiumSlot::OnClickPlay() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::PLAYBALL);
}

void PersonalStadiumSlot::OnClickStartSelectMode() {
    // The buy switch, set by Fill, doubles as the record of the unlock state: any case but
    // "Useable" ignores the press.
    auto* buy = _BuyStatusSwitch.get();
    if (!buy || buy->GetCase() != "Useable") return;
    if (auto* mode = _MapModeSwitch.get()) mode->SetCase("Choice");
}

// Takes 0 to 4 and ignores the rest. The field, the saved preference and GameConstant are set
// together so that they agree.
void PersonalStadiumSlot::OnClickChoiceThisPersonalStadium(int i) {
    if (i < 0 || i > 4) return;
    _NowSelectedStadium = i;
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_PERSONAL_STADIUM_INDEX, i);
    GameConstant::selectedStadium_Personal = i;
    if (auto* texture = _textureStadium.get()) texture->SetTexture(GroundTexture(i));
    if (auto* mode = _MapModeSwitch.get()) mode->SetCase("Selected");
}
