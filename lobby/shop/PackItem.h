#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class ClipPlayer;
class Label;
class Texture;
}  // namespace gui
class TibLabelParser;

// One result tile of the pack-opening popup's grid.
class PackItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "PackItem";
    enum class ANIM_TYPE { SHOW_ITEM = 0, SHOW_ITEM_INS = 1 };

    void SetInfo(bool isCard, int count, const std::string& imgPath, bool isInstant,
                 const std::string& assetName, bool isNew);
    void PlayAnim();
    // The card's cost in its picture's circle; "" hides it (not a card).
    void SetCost(const std::string& cost);

    const std::array<std::string, 2> _animNames{"Pack_Item_00", "Pack_Item_ins"};
    engine::Ref<gui::ClipPlayer> _animation;
    engine::Ref<gui::Label> _lbCount;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<TibLabelParser> _lpName;
    engine::Ref<gui::Texture> _texCardImage;
    bool _isInstant = false;
    bool _isNew = false;
    engine::Ref<engine::GameObject> _goNewCard;
    engine::Ref<engine::GameObject> _goSuperEff;
};
