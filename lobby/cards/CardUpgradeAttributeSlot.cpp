#include "lobby/cards/CardUpgradeAttributeSlot.h"

#include "engine/gui/ClipPlayer.h"
#include "lobby/cards/CardAttributeSlot.h"
#include "lobby/cards/PopupCardUpgrade.h"
#include "lobby/shell/LobbyWidgets.h"

using namespace lobbyui;

void CardUpgradeAttributeSlot::SetInfo(const KorrinCardStatFeature& statFeature, int lv,
                                       PopupCardUpgrade* popupCardUpgrade) {
    _statFeature = statFeature;
    _lv = lv;
    _popupCardUpgrade = popupCardUpgrade;
    SetId(_lpInfoName, statFeature.name.name);
    SetSpriteName(_sprInfoImg, statFeature.name.imageName);
    const auto& stats = statFeature.stats;
    if (lv < 2 || lv > static_cast<int>(stats.size())) return;
    const int before = stats[static_cast<size_t>(lv - 2)];
    const int now = stats[static_cast<size_t>(lv - 1)];
    SetText(_lbPrevValue, CardAttributeSlot::ValueText(statFeature.attribute, before));
    SetText(_lbCurrentValue, "> " + CardAttributeSlot::ValueText(statFeature.attribute, now));
}

void CardUpgradeAttributeSlot::PlayAnim() {
    if (auto* anim = _anim.get(); anim && anim->Play()) return;
    // Without a clip the row is revealed at once.
    ShowNextStatInfo();
}

void CardUpgradeAttributeSlot::ShowNextStatInfo() {
    if (auto* popup = _popupCardUpgrade.get()) popup->ShowStatInfo();
}
