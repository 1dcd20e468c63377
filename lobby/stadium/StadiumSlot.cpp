/*
 * Dresses a normal stadium slot with the ground, ribbon and name of its index and leaves the
 * values and unlock state to the shared Fill. Pressing play keeps that index as the chosen
 * stadium, both in memory and as a saved preference.
 */
#include "lobby/stadium/StadiumSlot.h"

#include <string>

#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/stadium/StadiumSelect.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

namespace {

// Pads to two digits for the ribbon sprites, which count from 1: index 0 asks for "01". Numbers of
// 10 and above stay as they are.
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void StadiumSlot::SetInfo(StadiumSelect* stadiumSelect, int index, StadiumStatus status, int TrophyPrice,
                          int cost, int reward, int winTrophy, int loseTrophy) {
    _stadiumSelect = stadiumSelect;
    _Index = index;
    if (auto* texture = _textureStadium.get()) texture->SetTexture(GroundTexture(index));
    for (auto* ribbon : {_sprChangerRibbon.get(), _sprChangerRibbonDeactive.get()})
        if (ribbon) ribbon->SetSprite(TwoDigits(index + 1));
    if (auto* name = _lbChangerParserMap.get()) name->SetLabel(index);
    Fill(status, TrophyPrice, cost, reward, winTrophy, loseTrophy);
}

void StadiumSlot::OnClickPlay() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::PLAYBALL);
    // StadiumSelect reads this value for its cost, reward and scroll position, so it has to change
    // along with the saved one.
    GameConstant::selectedStadium = _Index;
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX, _Index);
}

// Called by OnClickBuyStadium once the checks have passed, while the ticket is still unused.
void StadiumSlot::OnUnlocked() {
    LogExtension::Log(_Index, "index");
}
