/*
 * Runs the card page: the selected deck, the owned cards outside it, the cards still to be found,
 * the presets, and the placing of a card into the deck. SetInfo rebuilds the page from the
 * inventory and runs again when another preset is selected. SetChangeMode hides the lists and
 * floats a copy of the chosen card, ChangeDeckCard puts that card into the deck, and SetSelectMode
 * brings the lists back. These steps share _isChangeMode, _selectedDeckCardSlot, deckSortBy and
 * the global GameConstant::selectedDeckPreset.
 */
#include "lobby/cards/UICard.h"

#include <algorithm>

#include "core/FirebaseMng.h"
#include "core/SoundPlayer.h"
#include "data/DeckHash.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Toggle.h"
#include "lobby/cards/DeckCardSlot.h"
#include "lobby/cards/DeckInfo.h"
#include "lobby/cards/FindableDeckCardSlot.h"
#include "lobby/cards/PopupDeckPresetBuy.h"
#include "lobby/profile/EmoticonInventoryManager.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/PopupCommonAlert.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSwitch.h"
#include "ui/TibTable.h"

using namespace lobbyui;
using engine::GameObject;

namespace {

// Gives null both for a null object and for one without a tile, so callers need a single test.
DeckCardSlot* TileOf(GameObject* go) {
    return go ? go->GetComponent<DeckCardSlot>() : nullptr;
}

// The cost of a tile's card at the level of the player's record.
float TileCost(const DeckCardSlot& tile) {
    // A tile with a row but no record is priced at level 1, and a tile without a row at 0.
    const auto* row = tile.CardAsset();
    const auto* card = tile.CardData();
    return row ? row->GetCost(card ? card->level : 1) : 0.0f;
}

// Costs are floats, so their difference cannot serve as the int result: 2.5 and 2.0 differ by 0.5,
// which would be cut to 0 and read as equal.
int Compare(float a, float b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// BATTER 0, ALL 1, PITCHER 2.
int PositionKey(const DeckCardSlot& tile) {
    const auto* row = tile.CardAsset();
    if (!row) return 0;
    // Tested before the pitcher attribute, so a card with both gets 1. A tile without a row, or
    // with neither attribute, falls into the batter group.
    if (row->HasType(GameConstant::allAssetAttr)) return 1;
    if (row->HasType(GameConstant::pitcherAssetAttr)) return 2;
    return 0;
}

void PlaySound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

}  // namespace

void UICard::Awake() {
    // This order lasts only until SetInfo, which sets the ascending cost order.
    deckSortBy = DeckSortBy::SORT_BY_COST_DESCENDING;
    SetShown(_goChangePanel, false);
    SetShown(_goChangeTrigger, false);
    ChangeDeckSortOptionLabel();
}

// Finds the deck through the global preset number, so that number has to be right before any call.
// The result can be null, and callers must test it.
LocalData_DeckInfo* UICard::CurrentDeck() const {
    auto* inventory = LocalInventory::Instance();
    return inventory ? inventory->GetDataAs<LocalData_DeckInfo>(
                           LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset))
                     : nullptr;
}

void UICard::SetInfo() {
    // Rebuilding the page ends change mode first, so its lists and the floating card never stay
    // behind a rebuilt deck (the page can be left and opened again while a card is being placed).
    if (_isChangeMode) SetSelectMode();
    SetShown(_CardTable, true);
    SetShown(_EmotiTable, false);
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;

    // The count drives loops that index the button array, so it is held between 1 and
    // kPresetCount.
    _HavePresetSlot = std::clamp(inventory->GetDataInt("HavePresetSlotCount"), 1, kPresetCount);
    // Later states overwrite earlier ones: all buttons are locked, then the owned ones unlocked,
    // then one marked as selected. With 2 presets and choice 1, button 0 ends as unlock, button 1
    // as selected and the rest as lock.
    for (int i = 0; i < kPresetCount; ++i) SetCase(_PresetButtonSwitchs[static_cast<size_t>(i)], "lock");
    for (int i = 0; i < _HavePresetSlot; ++i) SetCase(_PresetButtonSwitchs[static_cast<size_t>(i)], "unlock");
    // The saved choice may come from an old or a cloud copy: one outside the unlocked presets
    // falls back to the first, so it never names a missing record or a locked preset.
    int selected = inventory->GetDataInt("SelectedPresetSlot");
    if (selected < 0 || selected >= _HavePresetSlot) {
        engine::Log::Warning("SelectedPresetSlot " + std::to_string(selected) + " is not unlocked; using 0");
        selected = 0;
        inventory->SetLocalData_GOOD("SelectedPresetSlot", 0, true);
    }
    // Must be set before the tiles are made, because CurrentDeck reads the preset from this
    // global.
    GameConstant::selectedDeckPreset = selected;
    SetCase(_PresetButtonSwitchs[static_cast<size_t>(selected)], "selected");

    // A rebuild drops the order the player had picked, so the sort label is refreshed further
    // down.
    deckSortBy = DeckSortBy::SORT_BY_COST_ASCENDING;
    GenerateUserDeckSlots();
    GenerateSecondCardSlots();
    GenerateFindableCardSlots();
    // Runs after the tiles are made, so they are built while the cards' notice flags are still
    // set.
    SkipCardNotices();

    ChangeDeckSortOptionLabel();
    SetFoundCardCountLabel();
    DeckSorting();
    if (auto* table = _tibTable.get()) table->ResetPosition();
    if (auto* scroll = _scrollView.get()) scroll->ResetPosition();
}

// Clears the pending notices of all card records and saves once after the loop, not once per card.
void UICard::SkipCardNotices() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    for (LocalData* data : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD))
        if (auto* card = dynamic_cast<LocalData_CARD*>(data); card && card->isNotiCheck()) card->NotiSkip();
    inventory->SaveInventory(true);
}

// Makes one tile under parent and links it to this page. The result is null when the template
// cannot be made or carries no DeckCardSlot; in the second case the stray object is destroyed, so
// it does not stay in the grid.
DeckCardSlot* UICard::MakeTile(const std::string& templateName, GameObject* parent, bool isUsed,
                               bool isChangeMode, const LocalMetaData_CARD& row, LocalData_CARD& record) {
    GameObject* go = engine::Resources::Instantiate(templateName, parent);
    auto* tile = TileOf(go);
    if (!tile) {
        if (go) engine::Destroy(go);
        engine::Log::Error("card page: no tile template " + templateName);
        return nullptr;
    }
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalPosition({0, 0, 0});
    // The link to the page is set before SetInfo runs on the tile.
    tile->_uiCard = this;
    tile->SetInfo(isUsed, isChangeMode, row, record);
    if (auto* toggle = tile->_toggleSelectMode.get()) toggle->Set(false, true);
    return tile;
}

// Each child of the deck grid is a holder for one deck position, and the tile for position i goes
// under holder i. The holders stay in place; only their contents are replaced.
void UICard::GenerateUserDeckSlots() {
    auto* grid = _gridDeckCardSlot.get();
    auto* deck = CurrentDeck();
    auto* inventory = LocalInventory::Instance();
    if (!grid || !deck || !inventory) return;
    GameObject* holders = grid->gameObject();
    for (int i = 0; i < holders->ChildCount(); ++i) ClearChildren(holders->GetChild(i));
    engine::Log::Info("SelectedDeckPreset : " + std::to_string(GameConstant::selectedDeckPreset));
    // The loop stops at the shorter of the two, so a deck with more entries than holders does not
    // reach past the last holder.
    for (size_t i = 0; i < deck->_DeckList.size() && static_cast<int>(i) < holders->ChildCount(); ++i) {
        const std::string& code = deck->_DeckList[i].assetCode;
        engine::Log::Info("Deck_" + std::to_string(i) + " : " + code);
        auto row = LocalMetaDataManager::GetCard(code);
        auto* record = inventory->GetDataAs<LocalData_CARD>(code);
        // A card without a row or record leaves its holder empty, and the cards after it keep
        // their own positions.
        if (!row || !record) continue;
        MakeTile(_goCardSlot, holders->GetChild(static_cast<int>(i)), true, false, *row, *record);
    }
    if (auto* info = _deckInfo.get()) info->RefreshDeckInfo();
}

// Lists the owned cards that are not in the selected deck, cheapest first, with each cost taken at
// the record's level.
std::vector<std::pair<const LocalMetaData_CARD*, LocalData_CARD*>> UICard::GetListSecondCard() const {
    std::vector<std::pair<const LocalMetaData_CARD*, LocalData_CARD*>> list;
    auto* inventory = LocalInventory::Instance();
    auto* deck = CurrentDeck();
    if (!inventory || !deck) return list;
    for (LocalData* data : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD)) {
        auto* card = dynamic_cast<LocalData_CARD*>(data);
        // A value of 0 or less means not owned. Such a card belongs to GetListFindableCard, which
        // tests the opposite, so no record is in both lists.
        if (!card || card->GetValue() <= 0 || deck->ExistDeck(card->key)) continue;
        if (const auto* row = card->MetaAssetCard()) list.emplace_back(row, card);
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.first->GetCost(a.second->level) < b.first->GetCost(b.second->level);
    });
    return list;
}

void UICard::GenerateSecondCardSlots() {
    auto* grid = _gridSecondCardSlot.get();
    if (!grid) return;
    ClearChildren(grid->gameObject());
    for (auto& [row, record] : GetListSecondCard()) {
        // New tiles are parked far away until RepositionDeckGrid lays out the grid on the next
        // frame; otherwise they would pile up at one spot for that frame.
        if (auto* tile = MakeTile(_goSecondCardSlot, grid->gameObject(), false, false, *row, *record))
            tile->transform().SetLocalPosition({-5000, -5000, 0});
    }
    DeckSorting();
}

// Lists the cards that have a record but are not owned, most expensive first. The cost is worked
// out once per card and kept beside the row, so the sort does not compute it again.
std::vector<const LocalMetaData_CARD*> UICard::GetListFindableCard() const {
    std::vector<std::pair<const LocalMetaData_CARD*, float>> found;
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return {};
    for (LocalData* data : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD)) {
        auto* card = dynamic_cast<LocalData_CARD*>(data);
        if (!card || card->GetValue() > 0) continue;
        if (const auto* row = card->MetaAssetCard()) found.emplace_back(row, row->GetCost(card->level));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<const LocalMetaData_CARD*> list;
    for (auto& f : found) list.push_back(f.first);
    return list;
}

void UICard::GenerateFindableCardSlots() {
    auto* grid = _gridFindableCardSlot.get();
    if (grid) ClearChildren(grid->gameObject());
    const auto list = GetListFindableCard();
    if (list.empty()) {
        // SetSelectMode reads this flag, so leaving change mode does not bring the empty section
        // back.
        _isShowFindableCard = false;
        SetShown(_goDeckFindable, false);
        return;
    }
    _isShowFindableCard = true;
    if (!grid) return;
    for (const auto* row : list) {
        GameObject* go = engine::Resources::Instantiate(_goFindableCardSlot, grid->gameObject());
        auto* tile = go ? go->GetComponent<FindableDeckCardSlot>() : nullptr;
        if (!tile) continue;
        go->transform().SetLocalScale({1, 1, 1});
        go->transform().SetLocalPosition({0, 0, 0});
        tile->SetInfo(*row);
    }
    grid->Reposition();
}

// Counts card records, not copies: with 60 records of which 42 have a value above 0, the label
// reads 42/60.
void UICard::SetFoundCardCountLabel() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    int owned = 0, all = 0;
    for (LocalData* data : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD)) {
        auto* card = dynamic_cast<LocalData_CARD*>(data);
        if (!card) continue;
        ++all;
        if (card->GetValue() > 0) ++owned;
    }
    SetText(_lbFoundCount, std::to_string(owned) + "/" + std::to_string(all));
}

void UICard::OnClickedDeckSort() {
    PlaySound(SoundPlayer::SOUND::CLICK);
    int next = static_cast<int>(deckSortBy) + 1;
    // The step after the last order goes back to value 0, so the button cycles through them all.
    if (next >= static_cast<int>(DeckSortBy::SORT_BY_MAX)) next = 0;
    deckSortBy = static_cast<DeckSortBy>(next);
    DeckSorting();
    ChangeDeckSortOptionLabel();
}

void UICard::ChangeDeckSortOptionLabel() {
    if (auto* label = _lbDeckSortOptionLabel.get()) label->SetLabel(static_cast<int>(deckSortBy));
}

// The comparators return a negative number, 0 or a positive number, and DeckSorting reads a
// negative one as a before b. A missing tile compares as equal.
int UICard::CostComparatorAscending(GameObject* a, GameObject* b) {
    auto *x = TileOf(a), *y = TileOf(b);
    return x && y ? Compare(TileCost(*x), TileCost(*y)) : 0;
}
// The same comparison with the two costs swapped, which puts the higher cost first.
int UICard::CostComparatorDescending(GameObject* a, GameObject* b) {
    auto *x = TileOf(a), *y = TileOf(b);
    return x && y ? Compare(TileCost(*y), TileCost(*x)) : 0;
}
// Groups batters, then cards for all, then pitchers, with the cheaper card first inside a group. A
// batter costing 5 still precedes a pitcher costing 2, because the keys give 0 - 2 = -2 and the
// cost is not looked at.
int UICard::PositionComparatorBatter(GameObject* a, GameObject* b) {
    auto *x = TileOf(a), *y = TileOf(b);
    if (!x || !y) return 0;
    if (int c = PositionKey(*x) - PositionKey(*y)) return c;
    return Compare(TileCost(*x), TileCost(*y));
}
// Only the groups are reversed: pitchers, cards for all, then batters. Inside a group the cheaper
// card still comes first.
int UICard::PositionComparatorPitcher(GameObject* a, GameObject* b) {
    auto *x = TileOf(a), *y = TileOf(b);
    if (!x || !y) return 0;
    if (int c = PositionKey(*y) - PositionKey(*x)) return c;
    return Compare(TileCost(*x), TileCost(*y));
}
// Subtracting x from y puts the higher level first: for levels 3 and 5 the result is 2, so the
// level 5 card leads.
int UICard::LvComparatorDescending(GameObject* a, GameObject* b) {
    auto *x = TileOf(a), *y = TileOf(b);
    if (!x || !y || !x->CardData() || !y->CardData()) return 0;
    return y->CardData()->level - x->CardData()->level;
}

// Reorders the owned cards by deckSortBy and starts the routine that lays them out. It changes the
// order of the tiles, not their contents.
void UICard::DeckSorting() {
    auto* grid = _gridSecondCardSlot.get();
    if (!grid) return;
    GameObject* root = grid->gameObject();
    std::vector<GameObject*> children;
    // The children are copied out first, because the SetSiblingIndex calls below change the order
    // that GetChild reads.
    for (int i = 0; i < root->ChildCount(); ++i) children.push_back(root->GetChild(i));
    // Selection toggles are turned off, so no card stays selected across a reorder.
    for (auto* child : children)
        if (auto* tile = TileOf(child))
            if (auto* toggle = tile->_toggleSelectMode.get()) toggle->Set(false, true);
    // Cost ascending is the starting choice and also serves the default case of the switch.
    int (*compare)(GameObject*, GameObject*) = CostComparatorAscending;
    switch (deckSortBy) {
        case DeckSortBy::SORT_BY_COST_DESCENDING:
            compare = CostComparatorDescending;
            break;
        case DeckSortBy::SORT_BY_POSITION_BATTER:
            compare = PositionComparatorBatter;
            break;
        case DeckSortBy::SORT_BY_POSITION_PITCHER:
            compare = PositionComparatorPitcher;
            break;
        case DeckSortBy::SORT_BY_LEVEL_DESCENDING:
            compare = LvComparatorDescending;
            break;
        default:
            break;
    }
    // A stable sort keeps tiles that compare as equal in their present order.
    std::stable_sort(children.begin(), children.end(),
                     [compare](GameObject* a, GameObject* b) { return compare(a, b) < 0; });
    // Each tile goes to the end in turn, so after the last one the children stand in sorted order.
    for (auto* child : children) child->SetSiblingIndex(root->ChildCount() - 1);
    StartRoutine(RepositionDeckGrid());
}

// The layout waits for the next frame, when the code that started it has finished adding and
// removing tiles. The references are read after the wait, since an object may be gone by then.
engine::Routine UICard::RepositionDeckGrid() {
    co_await engine::NextFrame();
    if (auto* grid = _gridSecondCardSlot.get()) grid->Reposition();
    if (auto* grid = _gridFindableCardSlot.get()) grid->Reposition();
    if (auto* table = _tibTable.get()) table->ResetPosition();
}

engine::Routine UICard::ResetPosition() {
    co_await engine::NextFrame();
    if (auto* table = _tibTable.get()) table->ResetPosition();
}

engine::Routine UICard::ResetScrollView() {
    co_await engine::NextFrame();
    if (auto* scroll = _scrollView.get()) {
        // Set before the reset, so that the reset works with the top pivot.
        scroll->contentPivot = gui::Pivot::Top;
        scroll->ResetPosition();
    }
}

// The two resets run one after the other: the table after the first frame's wait, the scroll view
// after a second one.
engine::Routine UICard::ResetForUINotch() {
    co_await ResetPosition();
    co_await ResetScrollView();
}

// Ends change mode and clears the selections without remaking the tiles, which SetInfo would do.
void UICard::ResetUI() {
    if (_isChangeMode) SetSelectMode();
    for (auto* tile : DeckTiles())
        if (auto* toggle = tile->_toggleSelectMode.get()) toggle->Set(false, true);
    for (auto* tile : OwnedTiles())
        if (auto* toggle = tile->_toggleSelectMode.get()) toggle->Set(false, true);
    StartRoutine(ResetScrollView());
}

// True tells the caller that the key was used here to leave change mode; false means the page had
// no use for it.
bool UICard::KeyBackClicked() {
    if (_isChangeMode) {
        SetSelectMode();
        return true;
    }
    return false;
}

void UICard::OnClickCardTable() {
    SetInfo();
}

void UICard::OnClickEmoticonTable() {
    auto* card = _CardTable.get();
    auto* emoticons = _EmotiTable.get();
    // The two panels take turns, so the emoticon panel is moved to where the card panel stands.
    if (card && emoticons) emoticons->transform().SetLocalPosition(card->transform().LocalPosition());
    SetShown(_CardTable, false);
    SetShown(_EmotiTable, true);
    if (auto* manager = _EmoticonInventory.get()) manager->SetInfo();
}

void UICard::OnClickSelectPreset(int index) {
    auto* inventory = LocalInventory::Instance();
    if (!inventory || index < 0 || index >= kPresetCount) return;
    // A locked preset's button buys the next preset instead.
    if (index >= std::clamp(inventory->GetDataInt("HavePresetSlotCount"), 1, kPresetCount)) {
        OnClickUnlockPreset();
        return;
    }
    // SetInfo reads the choice back from the inventory, so it has to be stored before the rebuild.
    inventory->SetLocalData_GOOD("SelectedPresetSlot", index, true);
    GameConstant::selectedDeckPreset = index;
    engine::Log::Info("Selectpreset");
    SetInfo();
}

int UICard::OwnedPresets(LocalInventory& inventory) {
    // Every player has the free presets: a smaller count (damaged or cloud data) would price the
    // next one at 0 gems or less.
    return std::clamp(inventory.GetDataInt("HavePresetSlotCount"), kFreePresetCount, kPresetCount);
}

void UICard::OnClickUnlockPreset() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    if (inventory->GetDataInt("HavePresetSlotCount") >= kPresetCount) return;
    // The price below depends on how many presets the player has, so the count is refreshed first.
    _HavePresetSlot = OwnedPresets(*inventory);
    // The popup may outlive the page, so the callback holds a reference and tests it instead of
    // using this.
    engine::Ref<UICard> self(this);
    PopupDeckPresetBuy::Create(
        [self] {
            if (auto* page = self.get()) page->ProcessBuyPresetSlot();
        },
        PresetPrice(_HavePresetSlot), true, true);
}

void UICard::ProcessBuyPresetSlot() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    PopupCommonAlert::Create("Deck_Preset_002", nullptr, false, true);
    // The preset paid for is the one after those its price counted. One save: the gems were saved
    // when they were spent, the new preset now.
    const int owned = OwnedPresets(*inventory);
    inventory->SetLocalData_GOOD("HavePresetSlotCount", owned + 1, true);
    inventory->SetLocalData_GOOD("HavePresetSlotCount", 0, false);
    inventory->SaveInventory(true);
    // The number in the tag is one less than the count before the purchase: with 3 presets owned
    // it reads get_preset_2.
    const std::string tag = "get_preset_" + std::to_string(owned - 1);
    FirebaseMng::FirebaseLog(tag, tag, tag);
    SetInfo();
}

// Looks two levels down, because deck tiles sit under holders. A tile marked for destruction can
// still be found under its holder, so it is left out and callers do not work on it.
std::vector<DeckCardSlot*> UICard::DeckTiles() const {
    std::vector<DeckCardSlot*> out;
    auto* grid = _gridDeckCardSlot.get();
    if (!grid) return out;
    GameObject* holders = grid->gameObject();
    for (int i = 0; i < holders->ChildCount(); ++i) {
        GameObject* holder = holders->GetChild(i);
        for (int k = 0; k < holder->ChildCount(); ++k)
            if (auto* tile = TileOf(holder->GetChild(k)); tile && !tile->IsDestroying()) out.push_back(tile);
    }
    return out;
}

// Here the tiles are direct children of the grid, so one level is enough. The same rule about
// tiles being destroyed applies.
std::vector<DeckCardSlot*> UICard::OwnedTiles() const {
    std::vector<DeckCardSlot*> out;
    auto* grid = _gridSecondCardSlot.get();
    if (!grid) return out;
    GameObject* root = grid->gameObject();
    for (int i = 0; i < root->ChildCount(); ++i)
        if (auto* tile = TileOf(root->GetChild(i)); tile && !tile->IsDestroying()) out.push_back(tile);
    return out;
}

void UICard::SetScrollEnabled(bool enabled) {
    if (auto* scroll = _scrollView.get()) scroll->SetEnabled(enabled);
}

void UICard::SetChangeMode(DeckCardSlot* selectedDeckCard) {
    // The floating card is made from the tile's row and record, so without both the page stays as
    // it is.
    if (!selectedDeckCard || !selectedDeckCard->CardAsset() || !selectedDeckCard->CardData()) return;
    _isChangeMode = true;
    SetShown(_goCardCollection, false);
    SetShown(_goDeckCollection, false);
    SetShown(_goDeckFindable, false);
    SetShown(_goChangePanel, true);
    SetShown(_goChangeTrigger, true);
    // The scroll position is reset before scrolling is switched off, so the page does not stay
    // locked halfway down.
    if (auto* scroll = _scrollView.get()) scroll->ResetPosition();
    SetScrollEnabled(false);
    if (auto* table = _tibTable.get()) table->ResetPosition();

    if (auto* container = _goSelectedCardContainer.get()) {
        // Clears a floating card left from an earlier call, so the container holds one at most.
        ClearChildren(container);
        if (auto* floating = MakeTile(_goSecondCardSlot, container, false, true,
                                      *selectedDeckCard->CardAsset(), *selectedDeckCard->CardData())) {
            // The floating card is a new tile; the clicked one stays in its hidden list. The copy
            // flies from the clicked tile's position to the container.
            floating->MoveCard(selectedDeckCard->transform().Position(), container->transform().Position(),
                               DeckCardSlot::kFlightSeconds, container);
            // ChangeDeckCard with one argument takes its incoming card from here, and
            // SetSelectMode removes it.
            _selectedDeckCardSlot = floating;
        }
    }
    for (auto* tile : DeckTiles()) tile->SetCardMode(true, true);
}

// Undoes SetChangeMode step by step: the floating card goes, the lists return and scrolling is
// switched on again. ChangeDeckCard also ends here, and relies on this for the deck summary and
// the save.
void UICard::SetSelectMode() {
    _isChangeMode = false;
    // The floating card goes wherever it is: in its container, in flight or being dragged.
    if (auto* floating = _selectedDeckCardSlot.get(); floating && !floating->IsDestroying()) {
        // Detached before it is destroyed, so code that walks the old parent's children no longer
        // meets it.
        floating->gameObject()->SetParent(nullptr, false);
        engine::Destroy(floating->gameObject());
    }
    _selectedDeckCardSlot = nullptr;
    if (auto* container = _goSelectedCardContainer.get()) ClearChildren(container);
    SetShown(_goCardCollection, true);
    SetShown(_goDeckCollection, true);
    SetShown(_goDeckFindable, _isShowFindableCard);
    SetShown(_goChangePanel, false);
    SetShown(_goChangeTrigger, false);
    SetScrollEnabled(true);
    if (auto* scroll = _scrollView.get()) scroll->ResetPosition();
    StartRoutine(ResetPosition());
    for (auto* tile : DeckTiles()) tile->SetCardMode(false, true);
    if (auto* info = _deckInfo.get()) info->RefreshDeckInfo();
    // This also writes the deck change that ChangeDeckCard makes before calling here.
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
}

// Replaces the given deck card with the floating card of change mode. Without a floating card the
// longer form returns at once.
void UICard::ChangeDeckCard(DeckCardSlot* currCard) {
    ChangeDeckCard(currCard, _selectedDeckCardSlot.get(), false);
}

// Takes currCard out of the deck and puts targetCard in its place. The deck record changes first.
// Then a new tile flies to the holder, the tiles of the incoming card are removed, and the
// outgoing card gets a tile among the owned cards.
void UICard::ChangeDeckCard(DeckCardSlot* currCard, DeckCardSlot* targetCard, bool usedCardSelected) {
    auto* deck = CurrentDeck();
    if (!deck || !currCard || !targetCard || !currCard->CardAsset() || !targetCard->CardAsset() ||
        !currCard->CardData() || !targetCard->CardData())
        return;
    const std::string currCode = currCard->Code();
    const std::string targetCode = targetCard->Code();
    // Only a card outside the deck may come in, so a deck never holds a card twice.
    if (!deck->ExistDeck(currCode) || deck->ExistDeck(targetCode)) {
        engine::Log::Warning("deck change refused: " + currCode + " -> " + targetCode);
        return;
    }
    deck->ChangeCard(currCode, targetCode);

    // With usedCardSelected the deck card may have left its holder, so the holder it had before is
    // used. If that is not known, its present parent serves.
    GameObject* holder = usedCardSelected ? currCard->PrevParent() : currCard->gameObject()->Parent();
    if (!holder) holder = currCard->gameObject()->Parent();
    GameObject* targetParent = targetCard->gameObject()->Parent();
    // Read before targetCard is destroyed below, so the new tile starts exactly where the old one
    // was.
    const engine::Vector3 from = targetCard->transform().Position();
    if (auto* incoming = MakeTile(_goCardSlot, targetParent, false, true, *targetCard->CardAsset(),
                                  *targetCard->CardData())) {
        incoming->transform().SetPosition(from);
        // Without a holder the end point is the starting point, so the tile does not travel.
        incoming->MoveCard(from, holder ? holder->transform().Position() : from, DeckCardSlot::kFlightSeconds,
                           holder);
        incoming->SetUsed(true, false);
        incoming->SetCardMode(false, false);
    }

    // The incoming card can have a tile in the owned list besides the floating one. It is found by
    // its code, and one removal is enough since the list has one tile per card.
    for (auto* tile : OwnedTiles()) {
        if (tile->Code() == targetCode) {
            tile->gameObject()->SetParent(nullptr, false);
            engine::Destroy(tile->gameObject());
            break;
        }
    }
    // When targetCard was itself the list tile, the loop has already marked it, and this test
    // avoids destroying it twice.
    if (!targetCard->gameObject()->IsDestroying()) engine::Destroy(targetCard->gameObject());

    // The returning card's tile is made while currCard still exists, because its row and record
    // are read from currCard.
    if (auto* grid = _gridSecondCardSlot.get())
        if (auto* back = MakeTile(_goSecondCardSlot, grid->gameObject(), false, false, *currCard->CardAsset(),
                                  *currCard->CardData()))
            back->transform().SetLocalPosition({0, -400, 0});
    engine::Destroy(currCard->gameObject());
    SetSelectMode();
    // Comes last, so the card that went back to the owned list is sorted in with the others.
    DeckSorting();
}

// Swaps the positions of two cards that are both in the deck. No tile is made or destroyed; each
// one flies to the other's holder. If the deck refuses the swap, nothing moves.
void UICard::ChangeDeckCardIndex(DeckCardSlot* currCard, DeckCardSlot* targetCard) {
    auto* deck = CurrentDeck();
    if (!deck || !currCard || !targetCard) return;
    if (!deck->ChangeIndex(currCard->Code(), targetCard->Code())) return;
    GameObject* currHolder = currCard->gameObject()->Parent();
    // The target's earlier holder is preferred, since the tile may have been moved away from it;
    // its present parent is the fallback.
    GameObject* targetHolder =
        targetCard->PrevParent() ? targetCard->PrevParent() : targetCard->gameObject()->Parent();
    if (currHolder && targetHolder) {
        targetCard->MoveCard(targetCard->transform().Position(), currHolder->transform().Position(),
                             DeckCardSlot::kFlightSeconds, currHolder);
        currCard->MoveCard(currCard->transform().Position(), targetHolder->transform().Position(),
                           DeckCardSlot::kFlightSeconds, targetHolder);
    }
    if (auto* info = _deckInfo.get()) info->RefreshDeckInfo();
    // Change mode is not involved here, so the save that SetSelectMode would make has to be made
    // directly.
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
}

void UICard::ProcessDeck() {
    if (auto* info = _deckInfo.get()) info->RefreshDeckInfo();
}

bool UICard::ProcessError(const std::string& errorCode) {
    if (errorCode == "NOT_EXIST_OWN_ASSET" || errorCode == "ASSET_DECK_CONSTRAINTS") return false;
    return false;
}

// A deck passes when the player owns each of its cards and its hash is not in hashList yet.
// Passing adds the hash, so asking twice about the same deck with the same list gives true and
// then false.
bool UICard::IsCopyable(const std::vector<DeckUnit>& otherDeck, std::vector<int>& hashList) {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return false;
    for (const auto& unit : otherDeck)
        if (inventory->GetDataInt(unit.assetCode) <= 0) return false;
    const int hash = DeckHash::GetDeckHash(otherDeck);
    if (std::find(hashList.begin(), hashList.end(), hash) != hashList.end()) return false;
    hashList.push_back(hash);
    return true;
}

// Shows the same alert whatever the error text says, and returns false so that a caller can pass
// the result straight on.
bool UICard::ErrorRecommend(const std::string&) {
    PopupCommonAlert::Create("PopupDeckRecommendation_004", nullptr, false, true);
    return false;
}
