#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "lobby/cards/RankedDeck.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Grid;
class Panel;
class ScrollBar;
class Toggle;
}  // namespace gui
class UICard;
struct RecommendDeckList;

// Up to five recommended decks side by side, one toggle per deck, a scroll bar between them and an
// apply button, which only shows its message. Ready to be opened.
class PopupDeckRecommendation : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupDeckRecommendation";
    static constexpr int MAX_DECK_CNT = 5;

    static PopupDeckRecommendation* Create(UICard* uiCard, const RecommendDeckList& recommendDeckList,
                                           bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo(UICard* uiCard, const RecommendDeckList& recommendDeckList);
    void OnChanged();
    void OnToggleBtnClick();
    void OnClickApply();
    void ProcessDeck();
    bool ProcessError(const std::string&) { return false; }

    engine::Ref<gui::Grid> _gridBtn;
    std::vector<engine::Ref<gui::Toggle>> _toggleBtnList;
    engine::Ref<gui::Grid> _gridDeckSlot;
    std::string _goOtherDeckSlot = "DeckProfile";
    engine::Ref<gui::ScrollBar> _scrollBar;
    std::string _goApplyMessage = "DeckApplyMessage";
    engine::Ref<gui::Panel> _panelOtherDeck;
    engine::Vector3 _panelPosition{};
    std::vector<RankedDeck> _rankedDeckList;
    int _deckCnt = 0;
    int _currentIndex = 0;
    engine::Ref<UICard> _uiCard;
};
