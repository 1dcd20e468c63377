/*
 * Builds the league's screens in code: the page, its rows and dividers, and the popups. Each
 * builder takes a parent, creates the objects under it, stores the ones the screen's component
 * needs in that component's fields, and returns the root. `RegisterLeagueTemplates` ties the
 * builders to template names and has to run before those names are asked for. `BuildRow` and
 * `BuildLeaderboardRow` serve twice, as templates for list rows and as direct calls for the
 * player's own row. Click handlers hold an `engine::Ref` and test it on each click, so a button
 * that outlives its screen does nothing.
 */
#include "league/LeagueTemplates.h"

#include <functional>
#include <string>

#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Table.h"
#include "league/LeaderboardRow.h"
#include "league/LeagueUserSlot.h"
#include "league/LeagueZoneSlot.h"
#include "league/PopupElo.h"
#include "league/PopupLeaderboard.h"
#include "league/PopupLeagueProfile.h"
#include "league/PopupLeagueResult.h"
#include "league/PopupLeagueRewardInfo.h"
#include "league/PopupMessage.h"
#include "league/PopupPostbox.h"
#include "league/Ranking.h"
#include "league/UILeague.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSwitch.h"

using engine::GameObject;

namespace {

constexpr const char* kCommon = "Common";
constexpr const char* kLeague = "League";
constexpr const char* kFlags = "MatchFlag";
constexpr int kTextSize = 30;
constexpr engine::Color kRowText{0.13f, 0.17f, 0.25f, 1};

// The page between the lobby's bars (the status bar ends at y 540, the tab bar starts at -510):
// the league's title block, the tabs with the shown table's title, the table's window and, under
// it, the player's own row and the friend-match button.
constexpr float kTopMenuY = 462;
constexpr float kTabsY = 370;
constexpr float kTableTitleY = 312;
constexpr float kTableTop = 286;
constexpr int kTableHeight = 590;
// The bands must not overlap. Measured from their centres, the tabs (70 high) span 405 to 335, the
// titles (40) 332 to 292, the window 286 to -304, the player's row (84) -318 to -402 and the
// friend-match button (90) -413 to -503, just above the tab bar at -510. Changing one height or
// position means checking its neighbours.
constexpr float kMineY = -360;
constexpr float kBottomMenuY = -458;

// Sprite names indexed by grade: entry 0 is "grade_00" and entry 6 is "grade_06". The page and the
// grade popup use the same list, so a grade can serve as the index only while it is kept within
// 0..6.
std::array<std::string, 7> Emblems() {
    std::array<std::string, 7> names;
    for (int g = 0; g < 7; ++g) names[static_cast<std::size_t>(g)] = "grade_0" + std::to_string(g);
    return names;
}

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* atlas,
                       const std::string& sprite, int w, int h, int depth, engine::Vector3 position,
                       bool sliced = false) {
    return uiparts::AddSprite(parent, name, atlas, sprite, w, h, depth, position, sliced);
}

// Labels that show what other players wrote (team names) read no markup.
gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int depth,
                     engine::Vector3 position, int size = kTextSize) {
    auto* label = uiparts::AddLabel(parent, name, w, h, size, depth, position);
    label->SetSupportEncoding(false);
    return label;
}

// The face has depth 4 and the caption depth 5, so the text is drawn over it. The caption is given
// as a text id for `TibLabelParser`, not as finished text. The button's object is returned for
// callers that keep a handle to it, as the profile popup does.
GameObject* AddButton(GameObject* parent, const std::string& name, const char* captionId,
                      engine::Vector3 position, std::function<void()> onClick) {
    auto* s = uiparts::AddButton(parent, name, kCommon, "btn_blue", position, std::move(onClick), 220, 90, 4);
    auto* caption = AddLabel(s->gameObject(), "Label", 200, 70, 5, {});
    caption->gameObject()->AddComponent<TibLabelParser>(captionId);
    return s->gameObject();
}

using uiparts::MakePopupRoot;

// The last step of a popup's builder. The root is switched on here, after the fields and buttons
// are set, so that whatever activation starts finds its references in place.
GameObject* Finish(engine::Component* popup) {
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// Shows the end of a league: rank, name, homeplates and gems. The labels stay without text here
// and are handed to the popup to fill; the OK button alone gets its caption from a text id.
GameObject* BuildResult(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupLeagueResult>(parent, PopupLeagueResult::kTemplate, 640, 560, &frame);
    p->_LeagueTitleLabel = AddLabel(frame, "Title", 560, 60, 2, {0, 220, 0}, 36);
    auto* deco = GameObject::Create("RankDeco", frame);
    deco->transform().SetLocalPosition({-200, 90, 0});
    const char* medals[] = {"rank_1", "rank_2", "rank_3", "rank_bg_other"};
    // The four medals lie on the same spot and carry the cases "1" to "4", of which the switch
    // picks one. The last, "rank_bg_other", is the look for ranks without a medal of their own, so
    // a rank such as 8 has to be mapped to case "4".
    for (int i = 0; i < 4; ++i) {
        auto* s =
            AddSprite(deco, std::string("Case") + std::to_string(i + 1), kLeague, medals[i], 64, 64, 2, {});
        s->gameObject()->AddComponent<TibCase>(std::to_string(i + 1));
    }
    // Added once the cases exist beneath it, so that they are there to be found; the other
    // switches in these builders follow the same order.
    p->_RankDecoSwitch = deco->AddComponent<TibSwitch>();
    p->_RankLabel = AddLabel(frame, "Rank", 80, 60, 3, {-200, 90, 0});
    p->_UserNameLabel = AddLabel(frame, "UserName", 320, 60, 2, {40, 90, 0});
    p->_HomeplateLabel = AddLabel(frame, "Homeplate", 300, 60, 2, {0, 0, 0});
    AddSprite(frame, "GemIcon", kCommon, "icon_cash", 64, 64, 2, {-80, -90, 0});
    p->_GetGemCountLabel = AddLabel(frame, "Gems", 200, 60, 2, {40, -90, 0});
    engine::Ref<PopupLeagueResult> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -210, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

// Sets the former grade's emblem on the left at 128 and the present one on the right at 160, with
// two lines of text below. Both emblems start as "grade_00"; `_EloIcons` gives the popup the names
// to change them to.
GameObject* BuildElo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupElo>(parent, PopupElo::kTemplate, 640, 560, &frame);
    p->_EloIcons = Emblems();
    p->_sprChangerPrevLeague =
        AddSprite(frame, "PrevLeague", kLeague, "grade_00", 128, 128, 2, {-150, 90, 0});
    p->_sprChangerNowLeague = AddSprite(frame, "NowLeague", kLeague, "grade_00", 160, 160, 2, {150, 90, 0});
    // Makes one line of text with its shadow and fills two popup fields through the references.
    // The shadow is a child of the label, so it moves and hides with it; it lies 2 right and 2
    // down at depth 2, beneath the label's depth 3. The parser gets no id here, since the text
    // depends on the result to be shown.
    auto addParsed = [&](const char* name, float y, engine::Ref<TibLabelParser>& parser,
                         engine::Ref<TibShadowLabel>& shadow) {
        auto* label = AddLabel(frame, name, 520, 60, 3, {0, y, 0}, 34);
        parser = label->gameObject()->AddComponent<TibLabelParser>();
        auto* s = AddLabel(label->gameObject(), "Shadow", 520, 60, 2, {2, -2, 0}, 34);
        s->SetColor({0, 0, 0, 0.5f});
        shadow = s->gameObject()->AddComponent<TibShadowLabel>();
    };
    addParsed("Type", -40, p->_lbpType, p->_lbpTypeShadow);
    addParsed("League", -110, p->_lbpLeague, p->_lbpLeagueShadow);
    p->_anim = frame->AddComponent<gui::ClipPlayer>();
    engine::Ref<PopupElo> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -210, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickOk();
    });
    return Finish(p);
}

GameObject* BuildRewardInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p =
        MakePopupRoot<PopupLeagueRewardInfo>(parent, PopupLeagueRewardInfo::kTemplate, 560, 600, &frame);
    AddLabel(frame, "Title", 480, 60, 2, {0, 250, 0}, 34)
        ->gameObject()
        ->AddComponent<TibLabelParser>(TextId("League_RewardInfo_001"));
    // The brackets cover the ten places of a league, and their order is the index into
    // `_RewardCountLabels`: a reward for rank 5 belongs in entry 3. The bracket texts are fixed,
    // while the amounts are left to the popup.
    const char* brackets[] = {"1", "2", "3", "4-7", "8-10"};
    for (int i = 0; i < 5; ++i) {
        // Lines are 76 apart, from y 170 for the first to -134 for the fifth, which leaves room
        // above the OK button at -240.
        const float y = 170 - 76.0f * static_cast<float>(i);
        AddLabel(frame, std::string("Rank") + std::to_string(i), 120, 60, 2, {-150, y, 0})
            ->SetText(brackets[i]);
        p->_RewardCountLabels[static_cast<std::size_t>(i)] =
            AddLabel(frame, std::string("Reward") + std::to_string(i), 260, 60, 2, {90, y, 0});
    }
    engine::Ref<PopupLeagueRewardInfo> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -240, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

// Shows another player's name, flag, homeplates and deck. No tiles are made here: the popup
// receives the empty grid and puts the cards in it.
GameObject* BuildProfile(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupLeagueProfile>(parent, PopupLeagueProfile::kTemplate, 680, 660, &frame);
    p->_sprCountry = AddSprite(frame, "Flag", kFlags, "", 60, 40, 2, {-250, 270, 0});
    p->_lbUserName = AddLabel(frame, "UserName", 360, 60, 2, {0, 270, 0});
    p->_lbCurrentHomeplate = AddLabel(frame, "Homeplate", 200, 60, 2, {230, 270, 0});
    // The card page's tiles, shrunk so that five fit a line.
    constexpr float kTileScale = 0.72f;
    auto* gridObject = GameObject::Create("Deck", frame);
    gridObject->transform().SetLocalPosition({-230, 150, 0});
    gridObject->transform().SetLocalScale({kTileScale, kTileScale, 1});
    auto* grid = gridObject->AddComponent<gui::Grid>();
    // Cell sizes are in the grid's own units, before its scale. A column of 160 takes 115.2 on the
    // frame, so five tiles starting at x -230 have their centres at about -230, -115, 0, 115 and
    // 231, level with the frame's middle. A new scale or column count needs a new start x to stay
    // centred.
    grid->maxPerLine = 5;
    grid->cellWidth = 160;
    grid->cellHeight = 216;
    p->_gridDeckSlot = grid;
    engine::Ref<PopupLeagueProfile> self(p);
    // The popup keeps this button's object, unlike the close button's, so it can switch copying
    // the deck on or off by itself.
    p->_goBtnApply = AddButton(frame, "BtnApply", TextId("League_CopyDeck_001"), {-130, -260, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickGetDeck();
    });
    AddButton(frame, "BtnClose", TextId("PopupCommon_OK"), {130, -260, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

// Builds one player's row, used in the three league tables and for the player's own row beneath
// them. The root stays inactive until the end, so the slot does not come alive while its fields
// are still unset.
GameObject* BuildRow(GameObject* parent) {
    auto* root = GameObject::Create(UILeague::kRowTemplate, parent);
    root->SetActive(false);
    auto* slot = root->AddComponent<LeagueUserSlot>();
    auto* looks = GameObject::Create("Looks", root);
    auto* other = AddSprite(looks, "Other", kLeague, "row_other", 680, 84, 1, {}, true);
    other->gameObject()->AddComponent<TibCase>("other");
    auto* mine = AddSprite(looks, "Mine", kLeague, "row_my", 680, 84, 1, {}, true);
    mine->gameObject()->AddComponent<TibCase>("my");
    slot->_TableSwitch = looks->AddComponent<TibSwitch>();
    // The order is other, then mine, and the same two objects carry the cases "other" and "my" for
    // the switch. Keep both in step when adding a look.
    slot->_TableObjects = {other->gameObject(), mine->gameObject()};
    const char* bgs[] = {"rank_bg_1", "rank_bg_2", "rank_bg_3", "rank_bg_other"};
    // Four backings lie on the same spot behind the rank number: indexes 0 to 2 belong to ranks 1
    // to 3 and index 3 to the rest. They are kept as objects so that the slot can show one and
    // hide the others.
    for (std::size_t i = 0; i < 4; ++i)
        slot->_RankIconBgs[i] = AddSprite(root, std::string("RankBg") + std::to_string(i), kLeague, bgs[i],
                                          80, 60, 2, {-280, 0, 0}, true)
                                    ->gameObject();
    // The rows are light: their texts are dark.
    slot->_RankLabel = AddLabel(root, "Rank", 76, 56, 3, {-280, 0, 0});
    slot->_CountryFlag = AddSprite(root, "Flag", kFlags, "", 60, 40, 2, {-190, 0, 0});
    slot->_UserNameLabel = AddLabel(root, "UserName", 300, 60, 2, {0, 0, 0});
    slot->_HomeplateLabel = AddLabel(root, "Homeplate", 140, 60, 2, {250, 0, 0});
    for (auto* label : {slot->_RankLabel.get(), slot->_UserNameLabel.get(), slot->_HomeplateLabel.get()})
        label->SetColor(kRowText);
    // The collider covers the full 680 by 84 of the background, so a tap on any part of the row
    // reaches the button below.
    root->AddComponent<gui::BoxCollider>()->SetSize({680, 84, 0});
    // Passes a drag that begins on a row to the scroll view, so the list can be moved by its rows.
    // No scroll view is named here because the row is made apart from any table.
    root->AddComponent<gui::DragScrollView>();
    engine::Ref<LeagueUserSlot> self(slot);
    root->AddComponent<gui::Button>()->onClick.Add([self] {
        if (auto* s = self.get()) s->OnClickSlot();
    });
    root->SetActive(true);
    return root;
}

// Builds the divider between places. It holds both looks, "up" and "down", and its switch shows
// the one asked for, so a single template serves both kinds of divider item.
GameObject* BuildZone(GameObject* parent) {
    auto* root = GameObject::Create(UILeague::kZoneTemplate, parent);
    auto* zone = root->AddComponent<LeagueZoneSlot>();
    auto* looks = GameObject::Create("Looks", root);
    const char* cases[] = {"up", "down"};
    const char* arrows[] = {"league_up", "league_down"};
    const char* texts[] = {TextId("League_Zone_Up"), TextId("League_Zone_Down")};
    for (int i = 0; i < 2; ++i) {
        auto* look = GameObject::Create(cases[i], looks);
        look->AddComponent<TibCase>(cases[i]);
        // Arrow and text side by side, the pair centred on the divider.
        auto* table = look->AddComponent<gui::Table>();
        table->pivot = gui::Pivot::Center;
        table->cellAlignment = gui::Pivot::Left;
        table->padding = {4, 0};
        // While the layout is switched off, arrow and text keep the positions set below, -120 and
        // 40. Those are a starting point; the final centring depends on how wide the translated
        // text turns out.
        table->SetEnabled(false);
        AddSprite(look, "Arrow", kLeague, arrows[i], 32, 32, 2, {-120, 0, 0});
        auto* text = AddLabel(look, "Text", 220, 50, 2, {40, 0, 0}, 24);
        // The label is 220 wide around x 40, so left-aligned text starts at -70, next to the
        // arrow's edge at -104. Centred text would drift away from the arrow as it gets shorter.
        text->SetAlignment(gui::Label::Alignment::Left);
        text->gameObject()->AddComponent<TibLabelParser>(texts[i]);
    }
    zone->_Switch = looks->AddComponent<TibSwitch>();
    root->AddComponent<gui::DragScrollView>();
    return root;
}

// One table: the scroll view's window, its content (the rows' parent) and the dragger behind it.
void BuildTable(GameObject* parent, const char* name, engine::Ref<GameObject>& table,
                engine::Ref<GameObject>& content, engine::Ref<gui::ScrollView>& view,
                engine::Ref<gui::BoxCollider>& dragger) {
    // Its origin is the middle of the window's top edge, so everything inside is measured
    // downwards from there. The four references are the page's own fields, filled at the end; the
    // page reaches the table through them alone.
    auto* root = GameObject::Create(name, parent);
    root->transform().SetLocalPosition({0, kTableTop, 0});
    auto* panel = root->AddComponent<gui::Panel>();
    panel->SetDepth(2);
    panel->SetClipping(gui::Clipping::SoftClip);
    // The region is given by its centre and size: a centre at -295 with height 590 reaches from 0
    // to -590 below the root, which is 286 to -304 on the page.
    panel->SetBaseClipRegion({0, -kTableHeight / 2.0f, 720, static_cast<float>(kTableHeight)});
    auto* scroll = root->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    // Rows hang from the window's top edge, as does the dragger behind them: the content's
    // bounds start where the window does.
    auto* slots = GameObject::Create("Slots", root);
    // Rows are centred on their own position, so the content starts half a row down; otherwise the
    // upper half of the first row would be clipped away.
    slots->transform().SetLocalPosition({0, -LeagueUserSlot::kRowHeight / 2, 0});
    // Lies at depth 0, behind the rows, to catch drags that start between them or below the last
    // one. It is there for its collider, hence an alpha close to nothing.
    auto* drag = AddSprite(root, "Dragger", kLeague, "row_other", 720, 90, 0, {}, true);
    drag->SetPivot(gui::Pivot::Top);
    drag->SetAlpha(0.01f);
    // No size is set here. The page gets the collider through `dragger`, as how far it must reach
    // depends on the number of rows.
    auto* box = drag->gameObject()->AddComponent<gui::BoxCollider>();
    auto* forward = drag->gameObject()->AddComponent<gui::DragScrollView>();
    // The dragger names its scroll view outright, since both are made here together.
    forward->scrollView = scroll;
    table = root;
    content = slots;
    view = scroll;
    dragger = box;
}

// Places a row in the slot under the window. `BuildRow` leaves its row active at its parent's
// origin, so the holder carries the position and the row is switched off afterwards. The three
// tables' own rows share this one place, so no two of them may be active together.
LeagueUserSlot* BuildMine(GameObject* parent, const char* name) {
    auto* holder = GameObject::Create(name, parent);
    holder->transform().SetLocalPosition({0, kMineY, 0});
    auto* row = BuildRow(holder);
    row->SetActive(false);  // until its table is drawn
    return row->GetComponent<LeagueUserSlot>();
}

GameObject* BuildPage(GameObject* parent) {
    auto* root = GameObject::Create(UILeague::kTemplate, parent);
    root->SetActive(false);
    // One below the tables' panel depth of 2, so the tables are drawn over the page's own panel.
    root->AddComponent<gui::Panel>()->SetDepth(1);
    auto* page = root->AddComponent<UILeague>();
    auto* top = GameObject::Create("TopMenu", root);
    top->transform().SetLocalPosition({0, kTopMenuY, 0});
    // Left at the origin, so what hangs under it uses page coordinates such as `kTabsY` directly.
    // Children of the top and bottom menus are placed relative to their menu instead.
    auto* center = GameObject::Create("CenterMenu", root);
    auto* bottom = GameObject::Create("BottomMenu", root);
    bottom->transform().SetLocalPosition({0, kBottomMenuY, 0});
    page->_goTopMenuUI = top;
    page->_goCenterMenuUI = center;
    page->_goBottomUI = bottom;

    page->_EloIcons = Emblems();
    // The title block is one line: the emblem spans x -338 to -242, the grade title and remaining
    // time -215 to 115, and the reward button 150 to 340. A wider title label would run under the
    // button.
    page->_SingleLeagueElo = AddSprite(top, "Elo", kLeague, "grade_00", 96, 96, 3, {-290, 0, 0});
    page->_SingleLeagueTitleLabel = AddLabel(top, "GradeTitle", 330, 50, 3, {-50, 22, 0}, 34);
    page->_LeagueLessTimeLabel.push_back(AddLabel(top, "LessTime", 330, 40, 3, {-50, -26, 0}, 26));
    engine::Ref<UILeague> self(page);
    auto info = AddSprite(top, "BtnRewardInfo", kCommon, "btn_gray", 190, 60, 3, {245, 0, 0}, true);
    uiparts::MakeTappable(info, [self] {
        if (auto* p = self.get()) p->OnClickShowResultPopup();
    });
    AddLabel(info->gameObject(), "Label", 170, 50, 4, {}, 22)
        ->gameObject()
        ->AddComponent<TibLabelParser>(TextId("League_RewardInfo_001"));

    // Each id is used twice, for the tab's caption and for the title over its table, so the two
    // always read the same.
    const char* tabIds[] = {TextId("League_Tab_001"), TextId("League_Tab_002"), TextId("League_Tab_003")};
    for (int i = 0; i < 3; ++i) {
        // Gives x -220, 0 and 220; with tabs 210 wide, a gap of 10 stays between them.
        const float x = -220.0f + 220.0f * static_cast<float>(i);
        auto* tab = GameObject::Create(std::string("Tab") + std::to_string(i), center);
        tab->transform().SetLocalPosition({x, kTabsY, 0});
        auto* off = AddSprite(tab, "Off", kCommon, "tab_off", 210, 70, 3, {}, true);
        // The cases are "0" for a resting tab and "1" for the chosen one; both backgrounds have
        // the same size, so the tab does not jump when it changes.
        off->gameObject()->AddComponent<TibCase>("0");
        auto* on = AddSprite(tab, "On", kCommon, "tab_on", 210, 70, 3, {}, true);
        on->gameObject()->AddComponent<TibCase>("1");
        page->_TabButtonSwitch[static_cast<std::size_t>(i)] = tab->AddComponent<TibSwitch>();
        auto* box = tab->AddComponent<gui::BoxCollider>();
        box->SetSize({210, 70, 0});
        // `i` is captured by value because the loop is long over when a tab is tapped. The index
        // fixes the order for tabs, switches and titles alike: 0 the player's league, 1 the
        // country, 2 the global ranking.
        tab->AddComponent<gui::Button>()->onClick.Add([self, i] {
            auto* p = self.get();
            if (!p) return;
            if (i == 0) p->OnClickSingleLeagueTab();
            if (i == 1) p->OnClickCountryRankingTab();
            if (i == 2) p->OnClickGlobalRankingTab();
        });
        AddLabel(tab, "Label", 200, 60, 4, {}, 26)->gameObject()->AddComponent<TibLabelParser>(tabIds[i]);
        // The three titles lie on the same spot, and the page shows one by switching these
        // objects. They belong to the centre menu, not to the tab, so the title stays centred
        // whichever tab is chosen.
        auto* title =
            AddLabel(center, std::string("Title") + std::to_string(i), 400, 40, 3, {0, kTableTitleY, 0}, 28);
        title->gameObject()->AddComponent<TibLabelParser>(tabIds[i]);
        page->_LeagueTitleObject[static_cast<std::size_t>(i)] = title->gameObject();
    }
    // The player's flag goes with the country table's title.
    page->_CountryLeagueFlag =
        AddSprite(page->_LeagueTitleObject[1].get(), "CountryFlag", kFlags, "", 48, 32, 4, {-170, 0, 0});

    BuildTable(center, "SingleTable", page->_SingleTable, page->_SingleSlotParent, page->_SingleScrollView,
               page->_SingleDragger);
    BuildTable(center, "CountryTable", page->_CountryTable, page->_CountrySlotParent,
               page->_CountryScrollView, page->_CountryDragger);
    BuildTable(center, "GlobalTable", page->_GlobalTable, page->_GlobalSlotParent, page->_GlobalScrollView,
               page->_GlobalDragger);
    page->_Single_MyInfoSlot = BuildMine(center, "SingleMine");
    page->_Country_MyInfoSlot = BuildMine(center, "CountryMine");
    page->_Global_MyInfoSlot = BuildMine(center, "GlobalMine");
    AddButton(bottom, "BtnFriendMatch", TextId("League_FriendMatch_001"), {0, 0, 0}, [self] {
        if (auto* p = self.get()) p->OnClickFriendMatchStart();
    });
    root->SetActive(true);
    return root;
}

// A flatter row than the league's, 560 by 56, for the leaderboard popup. It has no collider,
// button or drag forwarding, so it shows a place but reacts to no tap.
GameObject* BuildLeaderboardRow(GameObject* parent) {
    auto* root = GameObject::Create(PopupLeaderboard::kRowTemplate, parent);
    root->SetActive(false);
    auto* row = root->AddComponent<LeaderboardRow>();
    // Index 0 is the look for other players and index 1 the player's own. There is no switch here,
    // so the row has to show one object and hide the other itself.
    row->_Looks = {AddSprite(root, "Other", kLeague, "row_other", 560, 56, 1, {}, true)->gameObject(),
                   AddSprite(root, "Mine", kLeague, "row_my", 560, 56, 1, {}, true)->gameObject()};
    const char* bgs[] = {"rank_bg_1", "rank_bg_2", "rank_bg_3", "rank_bg_other"};
    for (std::size_t i = 0; i < 4; ++i)
        row->_RankIconBgs[i] = AddSprite(root, std::string("RankBg") + std::to_string(i), kLeague, bgs[i], 64,
                                         44, 2, {-230, 0, 0}, true)
                                   ->gameObject();
    row->_RankLabel = AddLabel(root, "Rank", 60, 40, 3, {-230, 0, 0}, 26);
    row->_NameLabel = AddLabel(root, "Name", 300, 44, 2, {-20, 0, 0}, 28);
    row->_ScoreLabel = AddLabel(root, "Score", 140, 44, 2, {200, 0, 0}, 28);
    for (auto* label : {row->_RankLabel.get(), row->_NameLabel.get(), row->_ScoreLabel.get()})
        label->SetColor(kRowText);
    root->SetActive(true);
    return root;
}

GameObject* BuildLeaderboard(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupLeaderboard>(parent, PopupLeaderboard::kTemplate, 640, 1000, &frame);
    AddLabel(frame, "Title", 520, 60, 2, {0, 440, 0}, 36)
        ->gameObject()
        ->AddComponent<TibLabelParser>(TextId("Leaderboard_Title"));
    // The x values repeat the column positions in `BuildLeaderboardRow`, -230, -20 and 200, so
    // each heading stands over its column. Move a column in both places.
    const std::pair<const char*, float> headers[] = {{TextId("Leaderboard_Rank"), -230},
                                                     {TextId("Leaderboard_Name"), -20},
                                                     {TextId("Leaderboard_Score"), 200}};
    for (const auto& [id, x] : headers)
        AddLabel(frame, id, 200, 40, 2, {x, 380, 0}, 24)->gameObject()->AddComponent<TibLabelParser>(id);
    p->_RowParent = GameObject::Create("Rows", frame);
    p->_RowParent->transform().SetLocalPosition({0, 320, 0});
    auto* mine = BuildLeaderboardRow(frame);
    // The player's own row stands where a row after the last of the top `kTopCount` would come,
    // and 20 lower, so the gap sets it apart from the list. It follows by itself when the step or
    // the count changes.
    mine->transform().SetLocalPosition(
        {0, 320 - PopupLeaderboard::kRowStep * PopupLeaderboard::kTopCount - 20, 0});
    p->_MyRow = mine->GetComponent<LeaderboardRow>();
    // Lies over the area of the rows at depth 3, for a text shown in place of the list.
    p->_lbMessage = AddLabel(frame, "Message", 520, 120, 3, {0, 40, 0}, 30);
    engine::Ref<PopupLeaderboard> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -430, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

// A general message with a title, a text and one item line. Image, key and value stand side by
// side at y -40, and the popup gets all five parts to fill or hide.
GameObject* BuildMessage(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupMessage>(parent, PopupMessage::kTemplate, 600, 520, &frame);
    p->_Title = AddLabel(frame, "Title", 520, 60, 2, {0, 200, 0}, 34);
    p->_Message = AddLabel(frame, "Message", 520, 160, 2, {0, 90, 0});
    p->_ItemImage = AddSprite(frame, "ItemImage", kCommon, "", 64, 64, 2, {-150, -40, 0});
    p->_ItemKey = AddLabel(frame, "ItemKey", 200, 50, 2, {0, -40, 0});
    p->_Value = AddLabel(frame, "Value", 160, 50, 2, {170, -40, 0});
    engine::Ref<PopupMessage> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -190, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickedOK();
    });
    return Finish(p);
}

// The plainest of the popups: a frame and a close button, with no fields of the component set from
// here.
GameObject* BuildPostbox(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupPostbox>(parent, PopupPostbox::kTemplate, 640, 720, &frame);
    engine::Ref<PopupPostbox> self(p);
    AddButton(frame, "BtnClose", TextId("PopupCommon_OK"), {0, -290, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

}  // namespace

// The names come from constants of the classes that own the screens, so a builder and those who
// ask for it cannot drift apart. Rows and dividers have names of their own because a table needs
// many copies, made when its length is known.
void RegisterLeagueTemplates() {
    engine::Templates::Register(PopupLeagueResult::kTemplate, BuildResult);
    engine::Templates::Register(PopupElo::kTemplate, BuildElo);
    engine::Templates::Register(PopupLeagueRewardInfo::kTemplate, BuildRewardInfo);
    engine::Templates::Register(PopupLeagueProfile::kTemplate, BuildProfile);
    engine::Templates::Register(UILeague::kRowTemplate, BuildRow);
    engine::Templates::Register(UILeague::kZoneTemplate, BuildZone);
    engine::Templates::Register(UILeague::kTemplate, BuildPage);
    engine::Templates::Register(PopupLeaderboard::kTemplate, BuildLeaderboard);
    engine::Templates::Register(PopupLeaderboard::kRowTemplate, BuildLeaderboardRow);
    // The local games service has no leaderboard screen of its own: ours stands in.
    Ranking::SetLeaderboardScreen([](const std::string& id) { PopupLeaderboard::Create(id); });
    engine::Templates::Register(PopupMessage::kTemplate, BuildMessage);
    engine::Templates::Register(PopupPostbox::kTemplate, BuildPostbox);
}
