#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/KorrinCardStatFeature.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class ClipPlayer;
class Grid;
class Label;
class Texture;
}  // namespace gui
class CardLevelEffect;
class CardUpgradeAttributeSlot;
class LocalData_CARD;
class TibLabelParser;

// Celebrates one card upgrade: the upgrade clip, the new level, then one row per stat that
// changed, revealed one after another; the bottom controls appear after the last row.
class PopupCardUpgrade : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupCardUpgrade";

    static PopupCardUpgrade* Create(LocalData_CARD& upgradedCard, bool isAccumulate = false,
                                    bool hasDimmedLayer = true);

    void Start() override;
    void SetInfo(LocalData_CARD& upgradedCard);
    void SetCardInfo();
    void SetStatInfo();
    bool IsStatChanged(const KorrinCardStatFeature& feature) const;
    // The end of the upgrade clip.
    void StartShowingStatInfo();
    void ShowStatInfo();
    void OnFinichShowStatInfo();

    const std::array<std::string, 2> _animNames{"card_upgrade_01", "card_upgrade_ins"};
    LocalData_CARD* _upgradedCard = nullptr;
    int _currentLv = 0;
    int _prevLv = 0;
    std::vector<engine::Ref<CardUpgradeAttributeSlot>> _listCardUpgradeAttributeSlot;
    int _currentSlotIndex = 0;
    engine::Ref<gui::ClipPlayer> _anim;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<gui::Texture> _texCardImage;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<TibLabelParser> _lpPictureName;
    engine::Ref<gui::Label> _lbCurrentLv;
    engine::Ref<gui::Label> _lbPrevLv;
    engine::Ref<gui::Grid> _gridStatInfo;
    std::string _goUpgradeGuage = "CardUpgradeAttributeSlot";
    engine::Ref<CardLevelEffect> _effect;
    engine::Ref<engine::GameObject> _goSuperEff;
    int _animIndex = 0;
};
