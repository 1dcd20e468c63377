#pragma once

#include "data/KorrinCardStatFeature.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class ClipPlayer;
class Label;
class Sprite;
}  // namespace gui
class PopupCardUpgrade;
class TibLabelParser;

// One stat that changed with an upgrade: its old and new value, revealed by its own clip.
class CardUpgradeAttributeSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "CardUpgradeAttributeSlot";

    void SetInfo(const KorrinCardStatFeature& statFeature, int lv, PopupCardUpgrade* popupCardUpgrade);
    void PlayAnim();
    // The end of the row's clip: the popup reveals the next row.
    void ShowNextStatInfo();

    engine::Ref<gui::ClipPlayer> _anim;
    engine::Ref<gui::Sprite> _sprInfoImg;
    engine::Ref<TibLabelParser> _lpInfoName;
    engine::Ref<gui::Label> _lbPrevValue;
    engine::Ref<gui::Label> _lbCurrentValue;
    KorrinCardStatFeature _statFeature;
    int _lv = 0;
    engine::Ref<PopupCardUpgrade> _popupCardUpgrade;
};
