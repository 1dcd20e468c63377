/*
 * Draws the league page: three tabs with ranking tables, the player's own row, and the time left.
 * On waking, the page hands LeagueManager callbacks that fill the tables; SetInfo then selects the
 * single league tab and starts the league. Each callback builds a table with LeagueRanking, draws
 * it with DrawTable, fits the drag area to its length and resets the scroll position. The country
 * and global tabs cannot be selected until their table has been drawn once.
 */
#include "league/UILeague.h"

#include "core/DataParser.h"
#include "core/GameContext.h"
#include "core/ScreenManager.h"
#include "core/TibUtil.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "league/LeagueManager.h"
#include "league/LeagueUserSlot.h"
#include "league/LeagueZoneSlot.h"
#include "league/PopupLeagueRewardInfo.h"
#include "match/popups/PopupFriendMatch.h"
#include "ui/TibSwitch.h"

namespace {

void Move(const engine::Ref<engine::GameObject>& ref, float dy) {
    if (auto* go = ref.get()) {
        auto p = go->transform().LocalPosition();
        p.y += dy;
        go->transform().SetLocalPosition(p);
    }
}

// Children are taken from the end and detached before being destroyed, so the count falls on each
// pass and the loop does not depend on when Destroy takes effect.
void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    while (parent->ChildCount() > 0) {
        auto* child = parent->GetChild(parent->ChildCount() - 1);
        child->SetActive(false);
        child->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

// Moves the player's own row by depth instead of switching it off, because its active flag already
// says whether the table has an entry for the player.
void PlaceMine(LeagueUserSlot* slot, float z) {
    if (slot) slot->gameObject()->transform().SetLocalPosition({0, 0, z});
}

}  // namespace

void UILeague::Awake() {
    BindRankingTables();
}

void UILeague::BindRankingTables() {
    auto* manager = LeagueManager::Instance();
    if (!manager) return;
    manager->_UILeague = engine::Ref<UILeague>(this);
    // The callbacks hold a Ref rather than a bare this, so a call that comes after the page is
    // gone finds null and does nothing.
    engine::Ref<UILeague> self(this);
    manager->_SetSingleLeagueRankingTable = [self](const auto& list) {
        if (auto* page = self.get()) page->SetSingleLeagueSlots(list);
    };
    manager->_SetCountryLeagueRankingTable = [self](const auto& baselines, const auto& list) {
        if (auto* page = self.get()) page->SetCountryLeagueSlots(baselines, list);
    };
    manager->_SetGlobalLeagueRankingTable = [self](const auto& baselines, const auto& list) {
        if (auto* page = self.get()) page->SetGlobalLeagueSlots(baselines, list);
    };
}

void UILeague::OnDestroy() {
    auto* manager = LeagueManager::Instance();
    // If another page has bound itself since, the callbacks are that page's and must stay in
    // place.
    if (!manager || manager->_UILeague.get() != this) return;
    manager->_UILeague = {};
    manager->_SetSingleLeagueRankingTable = nullptr;
    manager->_SetCountryLeagueRankingTable = nullptr;
    manager->_SetGlobalLeagueRankingTable = nullptr;
}

// Moves the menus by the change since the last call, so repeated calls with the same notch do not
// add up: going from 0 to 80 lowers the top menu by 80, and a second call moves it by 0.
void UILeague::RepositionUINotch() {
    auto* screen = ScreenManager::Instance();
    const int top = screen ? screen->NotchTopSize : 0;
    const int bottom = screen ? screen->NotchBottomSize : 0;
    Move(_goTopMenuUI, static_cast<float>(-(top - _notchTop)));
    // Each half is rounded before subtracting, so steps add up to the half of the final size: 0 to
    // 5 to 8 moves 2 and then 2, together 8 / 2. Halving the differences would give 2 and then 1.
    Move(_goCenterMenuUI, static_cast<float>(-(top / 2 - _notchTop / 2)));
    Move(_goBottomUI, static_cast<float>(bottom - _notchBottom));
    _notchTop = top;
    _notchBottom = bottom;
}

void UILeague::SetInfo() {
    SelectTab(Tab::Single);
    if (auto* manager = LeagueManager::Instance()) manager->LeagueStart();
    auto end = LeagueManager::LeagueEndTime();
    // Without a known end time a zero span is formatted.
    const std::string left =
        LeagueRanking::RemainingTimeText(end ? *end - engine::WallClock::LocalNow() : engine::TimeSpan());
    for (std::size_t i = 0; i < _LeagueLessTimeLabel.size() && i < 3; ++i)
        if (auto* l = _LeagueLessTimeLabel[i].get()) l->SetText(left);
    auto* inventory = LocalInventory::Instance();
    // The clamped grade also serves as the index into _EloIcons below, so a saved value out of
    // range must not get past this line.
    const int grade = LeagueManager::ClampGrade(inventory ? inventory->GetDataInt("League_Grade") : 0);
    if (auto* l = _SingleLeagueTitleLabel.get()) {
        auto* parser = DataParser::Instance();
        // Text ids count from 1 while grades count from 0: grade 2 uses "LeagueGrade_003". Without
        // a parser the id itself is shown.
        const std::string id = "LeagueGrade_00" + std::to_string(grade + 1);
        l->SetText(parser ? parser->GetStringById(id) : id);
    }
    if (auto* s = _SingleLeagueElo.get()) s->SetSpriteName(_EloIcons[static_cast<std::size_t>(grade)]);
}

void UILeague::SelectTab(Tab tab) {
    // A request for a table that has not been drawn yet is ignored, and the current tab stays
    // selected.
    if (tab == Tab::Country && !_Country_Inited) return;
    if (tab == Tab::Global && !_Global_Inited) return;
    _tab = tab;
    const std::array<engine::Ref<engine::GameObject>, 3> tables{_SingleTable, _CountryTable, _GlobalTable};
    const std::array<engine::Ref<gui::ScrollView>, 3> views{_SingleScrollView, _CountryScrollView,
                                                            _GlobalScrollView};
    const std::array<LeagueUserSlot*, 3> mine{_Single_MyInfoSlot.get(), _Country_MyInfoSlot.get(),
                                              _Global_MyInfoSlot.get()};
    // The tab's value is used as an index, so the enum order must match the arrays: single,
    // country, global. The title objects and tab switches follow the same order.
    const auto t = static_cast<std::size_t>(tab);
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto* go = tables[i].get()) go->SetActive(i == t);
        if (auto* go = _LeagueTitleObject[i].get()) go->SetActive(i == t);
        if (auto* sw = _TabButtonSwitch[i].get()) sw->SetCase(i == t ? 1 : 0);
        // The own rows of the other two tabs are put at depth 10000, and the selected one returns
        // to 0.
        PlaceMine(mine[i], i == t ? 0.0f : 10000.0f);
    }
    if (auto* view = views[t].get()) {
        view->ResetPosition();
        if (tab != Tab::Single) view->ResetPosition();
    }
}

// Replaces the parent's children with the table's items and returns how many positions they take.
// Position is the place in the list and counts zone markers too, while rank comes from the data:
// two rows, a marker and a row take positions 0 to 3, and the result is 4.
int UILeague::DrawTable(const LeagueTable& table, engine::GameObject* parent, LeagueUserSlot* mine,
                        bool isGlobal) {
    ClearChildren(parent);
    int position = 0;
    for (const auto& item : table.items) {
        if (item.kind == LeagueTableItem::Kind::Row) {
            auto* go = engine::Resources::Instantiate(kRowTemplate, parent);
            if (auto* slot = go ? go->GetComponent<LeagueUserSlot>() : nullptr)
                slot->SetInfo(item.row.rank, position, item.row.country, item.row.userName, item.row.score,
                              isGlobal, table.total, item.row.deck, item.row.isMine);
        } else {
            auto* go = engine::Resources::Instantiate(kZoneTemplate, parent);
            if (auto* zone = go ? go->GetComponent<LeagueZoneSlot>() : nullptr)
                zone->SetInfo(item.kind == LeagueTableItem::Kind::Up, position);
        }
        // Counted even when the template could not be made, so the following items keep their
        // places and the returned length matches the table.
        ++position;
    }
    if (mine) {
        // The separate own row is shown only when the table has an entry for the player. It is a
        // single slot outside the list, so it gets position 0.
        mine->gameObject()->SetActive(table.mine.has_value());
        if (table.mine)
            mine->SetInfo(table.mine->rank, 0, table.mine->country, table.mine->userName, table.mine->score,
                          isGlobal, table.total, table.mine->deck, true);
    }
    return position;
}

// Sizes the drag area to the whole list, with zone markers counted as full rows. The centre lies
// half the height below the origin, so the area starts at 0 and reaches down: 4 positions cover 0
// to -4 row heights.
void UILeague::FitDragger(gui::BoxCollider* dragger, int positions) {
    if (!dragger) return;
    const float height = LeagueUserSlot::kRowHeight * static_cast<float>(positions);
    dragger->SetSize({2000, height, 1});
    dragger->SetCenter({0, -height / 2, 1});
    if (auto* sprite = dragger->gameObject()->GetComponent<gui::Sprite>())
        sprite->SetHeight(static_cast<int>(height));
}

void UILeague::SetSingleLeagueSlots(const std::vector<LeagueUserData_SingleLeagueCompetitor>& userDatas) {
    auto* inventory = LocalInventory::Instance();
    LeagueBaselines baselines;
    // The starting scores come from numbered saved entries, paired by index, and are stored under
    // the competitor's id. Empty ids are skipped, and without an inventory the loop does not run
    // at all.
    for (int i = 0; i < LeagueManager::kCompetitorCount && inventory; ++i) {
        const std::string id = inventory->GetDataText("League_CompetitorId_" + std::to_string(i));
        if (!id.empty())
            baselines[id] = inventory->GetDataInt("League_CompetitorStartHomeplate_" + std::to_string(i));
    }
    std::optional<LeagueUserData_SingleLeagueCompetitor> me;
    auto* context = GameContext::Instance();
    // Without a login the player is left out of this table, unlike the country and global ones,
    // which pass MyEntry in every case.
    if (context && context->Logined()) me = LeagueManager::MyEntry();
    const int grade = LeagueManager::ClampGrade(inventory ? inventory->GetDataInt("League_Grade") : 0);
    auto table = LeagueRanking::BuildSingleTable(
        userDatas, baselines, me, inventory ? inventory->GetDataInt("League_StartHomeplate") : 0, grade);
    const int n = DrawTable(table, _SingleSlotParent.get(), _Single_MyInfoSlot.get(), false);
    if (!table.mine)
        if (auto* mine = _Single_MyInfoSlot.get()) mine->gameObject()->SetActive(false);
    // The drag area takes its new height before the view is reset, so the reset works with the
    // current list.
    FitDragger(_SingleDragger.get(), n);
    if (auto* view = _SingleScrollView.get()) view->ResetPosition();
    _positions[0] = n;
    _Single_Inited = true;
}

void UILeague::SetCountryLeagueSlots(const LeagueBaselines& startedUserDatas,
                                     const std::vector<LeagueUserData_Competitor>& nowUserDatas) {
    if (auto* flag = _CountryLeagueFlag.get()) flag->SetSpriteName(TibUtil::GetCountry());
    auto* inventory = LocalInventory::Instance();
    auto me = LeagueManager::MyEntry();
    LeagueUserData_Competitor mine(me._UserId, me);
    auto table = LeagueRanking::BuildRankingTable(
        nowUserDatas, startedUserDatas, mine, inventory ? inventory->GetDataInt("League_StartHomeplate") : 0);
    const int n = DrawTable(table, _CountrySlotParent.get(), _Country_MyInfoSlot.get(), true);
    // This table can arrive while another tab is open. The own row is therefore placed again after
    // drawing, so that it stays aside unless the country tab is selected.
    PlaceMine(_Country_MyInfoSlot.get(), _tab == Tab::Country ? 0.0f : 10000.0f);
    FitDragger(_CountryDragger.get(), n);
    if (auto* view = _CountryScrollView.get()) view->ResetPosition();
    _positions[1] = n;
    // Set once the table is drawn; from here on SelectTab accepts the country tab.
    _Country_Inited = true;
}

// Works like the country table but has no flag to set. The player's entry is passed separately
// from the list, together with the saved League_StartHomeplate, which falls back to 0 without an
// inventory.
void UILeague::SetGlobalLeagueSlots(const LeagueBaselines& startedUserDatas,
                                    const std::vector<LeagueUserData_Competitor>& nowUserDatas) {
    auto* inventory = LocalInventory::Instance();
    auto me = LeagueManager::MyEntry();
    LeagueUserData_Competitor mine(me._UserId, me);
    auto table = LeagueRanking::BuildRankingTable(
        nowUserDatas, startedUserDatas, mine, inventory ? inventory->GetDataInt("League_StartHomeplate") : 0);
    const int n = DrawTable(table, _GlobalSlotParent.get(), _Global_MyInfoSlot.get(), true);
    PlaceMine(_Global_MyInfoSlot.get(), _tab == Tab::Global ? 0.0f : 10000.0f);
    FitDragger(_GlobalDragger.get(), n);
    if (auto* view = _GlobalScrollView.get()) view->ResetPosition();
    _positions[2] = n;
    // Opens the global tab for SelectTab; it does not switch to it, so the player stays on the
    // current tab.
    _Global_Inited = true;
}

void UILeague::OnClickShowResultPopup() {
    PopupLeagueRewardInfo::Create(true, true);
}

void UILeague::OnClickFriendMatchStart() {
    PopupFriendMatch::Create(true, true);
}
