#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/AssetCnt.h"
#include "data/ExchangeResult.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class ClipPlayer;
class Grid;
class Label;
class ScrollView;
class Sprite;
class Texture;
}  // namespace gui
class PackItem;
class TibLabelParser;

// Shows what a pack or reward gave: the results one at a time, each reveal paced by the end of a
// clip (a tap hurries it), then all of them in a grid. The inventory has granted and saved them
// before it opens; the popup only shows. Closing runs the caller's callback and the surprise-box
// check.
class PopupPack : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupPack";
    enum class ANIM_TYPE { POP_ITEM = 0, OPEN_ITEM = 1, FINISH = 2, OPEN_ITEM_INS = 3 };
    static constexpr const char* NORMAL_SPRITE = "ef_card_fill_00";
    static constexpr const char* SUPER_SPRITE = "ef_super_00";
    // A tap on a running reveal jumps its clip to this share of its length.
    static constexpr float kHurriedTime = 0.8f;

    static PopupPack* Create(const std::string& imgName,
                             const std::vector<ExchangeResult>& listExchangeResult,
                             std::function<void()> onClickCloseCallback, bool isAccumulate = false,
                             bool hasDimmedLayer = true);
    // Opens the pack popup for the inventory's pack opening.
    static void RegisterWithInventory();

    void Start() override;
    void SetInfo(const std::string& imgName, const std::vector<ExchangeResult>& listExchangeResult,
                 std::function<void()> onClickCloseCallback);
    void PopItem();
    // The end of the appearing clip and of each reveal: the next result, or all of them.
    void OpenItem();
    void ShowAllItems();
    void OnClickBG();
    void OnBackBtnClick() override;
    // Closes once every result is shown; before that, shows them all.
    void OnClickClose() override;
    void OnFinishPack() {}

    // The results as they are revealed: cards, coins and gems the tables know, equal codes merged
    // in first-seen order.
    const std::vector<AssetCnt>& Results() const { return _listAssetCnt; }
    bool IsFinished() const { return _isFinished; }
    int CurrentCardIndex() const { return _currentCardIndex; }
    std::vector<PackItem*> Tiles() const;

    engine::Ref<engine::GameObject> _goBtnBack;
    engine::Ref<gui::ClipPlayer> _anim;
    engine::Ref<TibLabelParser> _lpName;
    engine::Ref<gui::Label> _lbObtainCount;
    engine::Ref<gui::Texture> _texCardImage;
    engine::Ref<gui::Sprite> _sprCardEffect;
    engine::Ref<gui::Label> _lbLevel;
    engine::Ref<gui::Label> _lbCost;  // in the revealed card's cost circle
    engine::Ref<gui::Sprite> _sprPack;
    engine::Ref<engine::GameObject> _goNewCard;
    engine::Ref<engine::GameObject> _goSuperEff;
    std::string _goPackItem = "PackItem";
    engine::Ref<gui::Grid> _gridResult;
    std::string _PackImageName;
    engine::Ref<gui::ScrollView> _scrollviewResult;
    const std::array<std::string, 4> _animNames{"Popup_Pack_01", "Pack_Open_01", "Popup_Pack_finish_01",
                                                "Pack_Open_01"};

private:
    const std::string& Clip(ANIM_TYPE type) const { return _animNames[static_cast<size_t>(type)]; }

    std::vector<engine::Ref<PackItem>> _listPackItem;
    int _currentObtainCount = 0;
    bool _isFinished = false;
    bool _isInstant = false;
    bool _closed = false;
    // Set while the close button reveals what is left at once.
    bool _skipping = false;
    std::function<void()> _onClickCloseCallback;
    std::vector<AssetCnt> _listAssetCnt;
    std::vector<std::string> _listNewcardAssetCodes;
    int _currentCardIndex = 0;
};
