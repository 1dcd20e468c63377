/*
 * Shows one deck card: picture, level text, level badge and glow. A part whose reference is empty
 * is skipped.
 */
#include "match/replay/ReplaySlotCard.h"

#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "match/boards/CardLevelEffect.h"

void ReplaySlotCard::SetInfo(const match::net::TacticCard& card) {
    if (auto* image = _sprCardImage.get()) image->SetSpriteName(card.GetImageName());
    if (auto* level = _lbLv.get()) level->SetText("Lv." + std::to_string(card.Lv));
    if (auto* badge = _levelEffect.get())
        badge->SetEffect(LocalMetaDataManager::GetCard(card.Name).get(), card.Lv);
    // Set both ways, so refilling a view with a card that is not INSTANT turns the glow off.
    if (auto* glow = _goSuperEff.get())
        glow->SetActive(card.UseType == match::net::TacticCardUseType::INSTANT);
}
