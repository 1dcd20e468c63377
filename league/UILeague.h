#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "league/LeagueRanking.h"

namespace engine {
class GameObject;
}
namespace gui {
class BoxCollider;
class Label;
class ScrollView;
class Sprite;
}  // namespace gui
class TibSwitch;
class LeagueUserSlot;

// The lobby's league page: the grade emblem and title, the time left, and three tabs: the
// player's league, the country ranking and the global ranking. The tables are drawn when the
// league manager calls the bound table builders.
class UILeague : public engine::Component {
public:
    enum class Tab { Single = 0, Country = 1, Global = 2 };
    static constexpr const char* kTemplate = "UILeague";
    static constexpr const char* kRowTemplate = "LeagueUserSlot";
    static constexpr const char* kZoneTemplate = "LeagueZoneSlot";

    // Registers itself with the league manager, binds the three table builders and hands them on.
    void Awake() override;
    void OnDestroy() override;

    void RepositionUINotch();
    // Points the league manager's three ranking-table callbacks at this page (run on waking, and
    // again by the shell once the manager surely exists).
    void BindRankingTables();
    void SetInfo();
    void SetSingleLeagueSlots(const std::vector<LeagueUserData_SingleLeagueCompetitor>& userDatas);
    void SetCountryLeagueSlots(const LeagueBaselines& startedUserDatas,
                               const std::vector<LeagueUserData_Competitor>& nowUserDatas);
    void SetGlobalLeagueSlots(const LeagueBaselines& startedUserDatas,
                              const std::vector<LeagueUserData_Competitor>& nowUserDatas);
    void OnClickSingleLeagueTab() { SelectTab(Tab::Single); }
    void OnClickCountryRankingTab() { SelectTab(Tab::Country); }
    void OnClickGlobalRankingTab() { SelectTab(Tab::Global); }
    void OnClickShowResultPopup();
    void OnClickFriendMatchStart();

    Tab CurrentTab() const { return _tab; }
    // Positions used by the last drawing of each table (rows and dividers).
    int UsedPositions(Tab tab) const { return _positions[static_cast<std::size_t>(tab)]; }

    engine::Ref<engine::GameObject> _goTopMenuUI, _goCenterMenuUI, _goBottomUI;
    engine::Ref<engine::GameObject> _SingleTable, _CountryTable, _GlobalTable;
    engine::Ref<engine::GameObject> _SingleSlotParent, _CountrySlotParent, _GlobalSlotParent;
    engine::Ref<gui::ScrollView> _SingleScrollView, _CountryScrollView, _GlobalScrollView;
    engine::Ref<gui::BoxCollider> _SingleDragger, _CountryDragger, _GlobalDragger;
    std::array<engine::Ref<engine::GameObject>, 3> _LeagueTitleObject;
    std::vector<engine::Ref<gui::Label>> _LeagueLessTimeLabel;
    engine::Ref<gui::Label> _SingleLeagueTitleLabel;
    engine::Ref<LeagueUserSlot> _Single_MyInfoSlot, _Country_MyInfoSlot, _Global_MyInfoSlot;
    engine::Ref<gui::Sprite> _CountryLeagueFlag;
    std::array<engine::Ref<TibSwitch>, 3> _TabButtonSwitch;
    engine::Ref<gui::Sprite> _SingleLeagueElo;
    std::array<std::string, 7> _EloIcons;
    bool _Single_Inited = false;
    bool _Country_Inited = false;
    bool _Global_Inited = false;

private:
    void SelectTab(Tab tab);
    // Rows (and dividers) of `table` under `parent`; the player's own row into `mine`.
    int DrawTable(const LeagueTable& table, engine::GameObject* parent, LeagueUserSlot* mine, bool isGlobal);
    void FitDragger(gui::BoxCollider* dragger, int positions);

    Tab _tab = Tab::Single;
    std::array<int, 3> _positions{};
    // The notch offsets applied so far, so a second layout does not move the menus twice.
    int _notchTop = 0, _notchBottom = 0;
};
