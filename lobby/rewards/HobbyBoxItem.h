/*
 * Declares a prize that knows its look and its payout but leaves the decision to open it to the
 * owner, through the callbacks given to SetInfo.
 */
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/ExchangeResult.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class ClipPlayer;
class Label;
class Texture;
}  // namespace gui
class TibLabelParser;

// One covered prize of the hobby board.
class HobbyBoxItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "HobbyBoxItem";
    using ClickCover = std::function<void(HobbyBoxItem* item, std::function<void()> open)>;

    void SetInfo(bool isCard, int count, const std::string& imgPath, bool isInstant,
                 const std::string& assetName, bool isNew, ExchangeResult exchangeResult,
                 std::function<void(const std::string&)> getHobbyPack, ClickCover callback);
    void OnClickCover();
    // Uncovers the prize and grants it.
    void AccessOpenItem();
    void PlayAnim();
    // Doesn't check _opened itself; it relies on AccessOpenItem to call it just once.
    void GetItem();
    bool IsOpened() const { return _opened; }
    const ExchangeResult& Prize() const { return _ExchangeResult; }

    // PlayAnim picks entry 1 for an instant prize and entry 0 otherwise, so the order matters.
    const std::array<std::string, 2> _animNames{"Pack_Item_00", "Pack_Item_ins"};
    engine::Ref<gui::ClipPlayer> _animation;
    engine::Ref<gui::Label> _lbCount;
    engine::Ref<TibLabelParser> _lpName;
    engine::Ref<gui::Texture> _texCardImage;
    bool _isInstant = false;
    bool _isCard = false;
    bool _isNew = false;
    engine::Ref<engine::GameObject> _goNewCard;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<engine::GameObject> _Cover;

private:
    ClickCover _ClickCover;
    std::function<void(const std::string&)> _GetHobbyPack;
    // This is what GetItem grants. The label's count is a separate argument of SetInfo, so the
    // caller must pass matching values.
    ExchangeResult _ExchangeResult;
    // Set by AccessOpenItem and not reset by SetInfo.
    bool _opened = false;
};
