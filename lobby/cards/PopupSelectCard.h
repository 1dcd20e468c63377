#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Button;
class Grid;
}  // namespace gui
class LocalMetaData_CARD;
class SelectCardSlot;
class TibLabelChangerParser;

// Every card of the game as a sortable grid; one card can be chosen. Ready to be opened; its
// receive button has no rule behind it yet.
class PopupSelectCard : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupSelectCard";
    enum class DeckSortBy {
        SORT_BY_COST_ASCENDING = 0,
        SORT_BY_COST_DESCENDING = 1,
        SORT_BY_LEVEL_ASCENDING = 2,
        SORT_BY_LEVEL_DESCENDING = 3,
        SORT_BY_MAX = 4
    };

    static PopupSelectCard* Create(int lv, std::function<void()> onFinishCallback, bool isAccumulate = false,
                                   bool hasDimmedLayer = true);
    void SetInfo(int lv, std::function<void()> onFinishCallback);
    void GenerateCardSlots();
    void SortCardList();
    void OnClickSortButton();
    void OnClickRecvButton();
    void ProcessRecvCard();
    void OnSelectCardSlot(SelectCardSlot* slot);

    const LocalMetaData_CARD* NowSelectedAsset() const;
    DeckSortBy SortBy() const { return _sortBy; }

    engine::Ref<gui::Grid> _gridCardSlot;
    std::string _goCardSlot = "SelectCardSlot";
    engine::Ref<gui::Button> _btnGetButton;
    engine::Ref<TibLabelChangerParser> changerParser;
    engine::Ref<SelectCardSlot> NowSelectedSlot;
    int _lv = 0;

private:
    DeckSortBy _sortBy = DeckSortBy::SORT_BY_COST_ASCENDING;
    std::function<void()> _onFinishCallback;
};
