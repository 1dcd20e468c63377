/*
 * Fills a result tile in its resting state, and leaves the entrance clip and the new mark to
 * PlayAnim, which the popup calls once the whole grid is shown.
 */
#include "lobby/shop/PackItem.h"

#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Texture.h"
#include "lobby/shell/LobbyWidgets.h"

using namespace lobbyui;

void PackItem::SetInfo(bool isCard, int count, const std::string& imgPath, bool isInstant,
                       const std::string& assetName, bool isNew) {
    gameObject()->SetActive(true);
    SetText(_lbCount, (isCard ? "x" : "+") + std::to_string(count));
    if (auto* tex = _texCardImage.get()) tex->SetTexture(imgPath);
    _isInstant = isInstant;
    _isNew = isNew;
    SetId(_lpName, assetName);
    PlaceName(_lpName, _texCardImage, isCard);
    // Hidden even for a new card; _isNew keeps the answer until PlayAnim.
    SetShown(_goNewCard, false);
    SetShown(_goSuperEff, isInstant);
}

void PackItem::SetCost(const std::string& cost) {
    SetShown(_lbCost, !cost.empty());
    SetText(_lbCost, cost);
}

void PackItem::PlayAnim() {
    SetShown(_goNewCard, _isNew);
    // The index matches ANIM_TYPE: 1 for an instant card, 0 otherwise.
    if (auto* anim = _animation.get()) anim->Play(_animNames[_isInstant ? 1 : 0]);
}
