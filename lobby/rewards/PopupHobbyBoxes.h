#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "data/ExchangeResult.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
class Texture;
}  // namespace gui
class HobbyBoxItem;

// The hobby board: nine covered prizes in a shuffled 3 x 3 layout. The player opens three, and
// three more after each watched ad, up to all nine. Coins and gems are granted as they are
// uncovered; the pack prize is opened when the board closes.
class PopupHobbyBoxes : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupHobbyBoxes";
    static constexpr int kPrizeCount = 9;
    static constexpr int kPicksPerSet = 3;

    static PopupHobbyBoxes* Create(std::function<void()> callback, bool isAccumulate = false,
                                   bool hasDimmedLayer = true);

    void SetInfo(std::function<void()> callback);
    // A cover was tapped: opens it while a pick is left.
    void ChoiceItem(HobbyBoxItem* item, const std::function<void()>& open);
    void GetHobbyPack(const std::string& assetcode);
    void OnShowReward();
    void GetChoiceChance(bool completeAd);
    void OnClickClose() override;
    void OnClickClose_Pass();
    void HaveChanceIconUpdate();
    void HelpLabelUpdate();
    // The title picture for a language code: KO 0, EN and ES 1, JA 2, TW 3.
    static int TitleIndex(const std::string& lang);

    int CanOpenChance() const { return _CanOpenChance; }
    int OpenedItemCount() const { return _OpenedItemCount; }
    bool HasHobbyPack() const { return _GetHobbyPack; }
    const std::map<HobbyBoxItem*, ExchangeResult>& Items() const { return items; }

    const std::array<std::string, kPrizeCount> _assetCodes{"HOBBY_PACK", "COIN", "COIN", "COIN", "COIN",
                                                           "COIN",       "GEM",  "GEM",  "GEM"};
    const std::array<int, kPrizeCount> _cnt{1, 20, 20, 20, 40, 40, 2, 3, 5};
    std::string _Item = "HobbyBoxItem";
    engine::Ref<engine::GameObject> _ItemsParent;
    engine::Ref<gui::Label> _HelpLabel;
    std::string _HelpLabelId = "PopupHobbyBoxes_Help";
    engine::Ref<gui::Texture> _TitleImage;
    std::array<std::string, 4> _TitleTextures{"title_hobby_ko", "title_hobby_en", "title_hobby_ja",
                                              "title_hobby_tw"};
    std::array<engine::Vector2, kPrizeCount> _ItemPosition{};
    std::array<engine::Ref<engine::GameObject>, kPicksPerSet> _HaveChanceIcons;
    engine::Ref<engine::GameObject> _AddChoiceGroup;
    engine::Ref<engine::GameObject> _CloseGroup;

private:
    std::function<void()> _EndCallback;
    // Keys are live prize objects of this board; they die with it.
    std::map<HobbyBoxItem*, ExchangeResult> items;
    int _CanOpenChance = kPicksPerSet;
    int _OpenedItemCount = 0;
    std::string _HobbyPackAssetCode;
    bool _GetHobbyPack = false;
    bool _FirstShowAds = true;
    bool _closed = false;
};
