#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/DeckUnit.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "lobby/cards/DeckCardSlot.h"
#include "lobby/cards/DeckSortBy.h"

namespace gui {
class Grid;
class Label;
class ScrollView;
}  // namespace gui
class DeckCardSlot;
class DeckInfo;
class EmoticonInventoryManager;
class LocalData_CARD;
class LocalData_DeckInfo;
class LocalInventory;
class LocalMetaData_CARD;
class TibLabelChangerParser;
class TibSwitch;
class TibTable;

// The lobby's card page: the ten cards of the selected deck preset, the owned cards outside it and
// the cards not owned yet; five deck presets (more bought with gems); the owned list's sort order;
// and deck edits: a card taken for use (change mode) goes in place of a deck card by a tap or a
// drag, and deck cards are swapped or replaced by dragging. Everything lives in the inventory.
class UICard : public engine::Component {
public:
    static constexpr int kPresetCount = 5;
    static constexpr int kFreePresetCount = 2;
    static constexpr int kPresetPriceStep = 50;

    void Awake() override;

    // Opens the card tab and rebuilds the whole page from the saved data.
    void SetInfo();
    bool IsChangeMode() const { return _isChangeMode; }
    void SetIsChangeMode(bool value) { _isChangeMode = value; }
    void SetSelectMode();
    // In change mode leaves it; otherwise the lobby's back-home step (returns false then).
    bool KeyBackClicked();
    void ResetUI();
    engine::Routine ResetForUINotch();

    void OnClickCardTable();
    void OnClickEmoticonTable();
    void OnClickSelectPreset(int index);
    void OnClickUnlockPreset();
    void OnClickedDeckSort();
    void OnClickDeckRecommendation() {}

    // Answers of a deck service the client does not use: a deck answer only refreshes the summary;
    // errors are never handled here.
    void ProcessDeck();
    static bool ProcessError(const std::string& errorCode);
    // Whether another player's deck can be copied: every card owned, and a deck not offered yet
    // (its checksum then joins `hashList`).
    static bool IsCopyable(const std::vector<DeckUnit>& otherDeck, std::vector<int>& hashList);
    static bool ErrorRecommend(const std::string& errorCode);

    void SetChangeMode(DeckCardSlot* selectedDeckCard);
    void ChangeDeckCard(DeckCardSlot* currCard);
    void ChangeDeckCard(DeckCardSlot* currCard, DeckCardSlot* targetCard, bool usedCardSelected);
    void ChangeDeckCardIndex(DeckCardSlot* currCard, DeckCardSlot* targetCard);

    void GenerateUserDeckSlots();
    void GenerateSecondCardSlots();
    std::vector<std::pair<const LocalMetaData_CARD*, LocalData_CARD*>> GetListSecondCard() const;
    void GenerateFindableCardSlots();
    std::vector<const LocalMetaData_CARD*> GetListFindableCard() const;
    void DeckSorting();
    static int CostComparatorAscending(engine::GameObject* a, engine::GameObject* b);
    static int CostComparatorDescending(engine::GameObject* a, engine::GameObject* b);
    static int PositionComparatorBatter(engine::GameObject* a, engine::GameObject* b);
    static int PositionComparatorPitcher(engine::GameObject* a, engine::GameObject* b);
    static int LvComparatorDescending(engine::GameObject* a, engine::GameObject* b);
    void ChangeDeckSortOptionLabel();
    void SetFoundCardCountLabel();
    void ProcessBuyPresetSlot();
    // The presets unlocked, as the prices count them: kFreePresetCount to kPresetCount.
    static int OwnedPresets(LocalInventory& inventory);
    // The unlock price of the next preset when `owned` are unlocked: 50, 100, 150 gems.
    static int PresetPrice(int owned) { return owned * kPresetPriceStep - kPresetPriceStep; }

    engine::Routine RepositionDeckGrid();
    engine::Routine ResetScrollView();
    engine::Routine ResetPosition();

    // The deck being shown and edited: the saved deck of the selected preset.
    LocalData_DeckInfo* CurrentDeck() const;
    // The deck tiles in deck order and the owned-list tiles in list order.
    std::vector<DeckCardSlot*> DeckTiles() const;
    std::vector<DeckCardSlot*> OwnedTiles() const;
    DeckCardSlot* SelectedDeckCardSlot() const { return _selectedDeckCardSlot.get(); }
    DeckSortBy SortBy() const { return deckSortBy; }

    const int _0 = 0, _1 = 1, _2 = 2, _3 = 3, _4 = 4;
    engine::Ref<engine::GameObject> _CardTable;
    engine::Ref<engine::GameObject> _EmotiTable;
    engine::Ref<EmoticonInventoryManager> _EmoticonInventory;
    engine::Ref<gui::ScrollView> _scrollView;
    engine::Ref<TibTable> _tibTable;
    engine::Ref<DeckInfo> _deckInfo;
    engine::Ref<gui::Grid> _gridDeckCardSlot;
    engine::Ref<gui::Grid> _gridSecondCardSlot;
    engine::Ref<gui::Grid> _gridFindableCardSlot;
    std::string _goCardSlot = "DeckCardSlot";
    std::string _goSecondCardSlot = "DeckCardSlot";
    std::string _goFindableCardSlot = "FindableDeckCardSlot";
    engine::Ref<engine::GameObject> _goCardCollection;
    engine::Ref<engine::GameObject> _goDeckCollection;
    engine::Ref<engine::GameObject> _goDeckFindable;
    engine::Ref<engine::GameObject> _goChangePanel;
    engine::Ref<engine::GameObject> _goChangeTrigger;
    engine::Ref<engine::GameObject> _goSelectedCardContainer;
    engine::Ref<TibLabelChangerParser> _lbDeckSortOptionLabel;
    engine::Ref<gui::Label> _lbFoundCount;
    std::array<engine::Ref<TibSwitch>, kPresetCount> _PresetButtonSwitchs;
    int _HavePresetSlot = 0;

private:
    DeckCardSlot* MakeTile(const std::string& templateName, engine::GameObject* parent, bool isUsed,
                           bool isChangeMode, const LocalMetaData_CARD& row, LocalData_CARD& record);
    void SkipCardNotices();
    void SetScrollEnabled(bool enabled);

    engine::Ref<DeckCardSlot> _selectedDeckCardSlot;
    bool _isShowFindableCard = true;
    bool _isChangeMode = false;
    DeckSortBy deckSortBy = DeckSortBy::SORT_BY_COST_DESCENDING;
};
