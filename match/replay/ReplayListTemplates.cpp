/*
 * Builds the replay list page, its rows and their small cards in code and registers the three
 * builders as named templates. The builders create the objects and fill the component references;
 * the match data comes later, through ReplaySlot::SetInfo and ReplaySlotCard::SetInfo. A row
 * creates its cards by template name, so "ReplaySlotCard" has to be registered before a row is
 * filled. BuildUILive takes care of that by registering the templates first.
 */
#include "match/replay/ReplayListTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Table.h"
#include "engine/gui/Texture.h"
#include "match/boards/CardLevelEffect.h"
#include "match/live/UILive.h"
#include "match/replay/ReplaySlot.h"
#include "match/replay/ReplaySlotCard.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"
#include "ui/TibTimer.h"

using engine::GameObject;
using engine::Vector3;

namespace replaylist {

namespace {

using uiparts::Child;

gui::Sprite* SpriteAt(GameObject* parent, const std::string& name, const char* atlas,
                      const std::string& sprite, int w, int h, int depth, Vector3 pos = {}) {
    return uiparts::AddSprite(parent, name, atlas, sprite, w, h, depth, pos, false);
}

gui::Label* LabelAt(GameObject* parent, const std::string& name, int w, int size, int depth, Vector3 pos) {
    return uiparts::AddLineLabel(parent, name, w, size, depth, pos);
}

GameObject* BuildCard(GameObject* parent) {
    auto* go = Child(parent, "ReplaySlotCard");
    auto* view = go->AddComponent<ReplaySlotCard>();
    view->_sprCardImage = SpriteAt(go, "Image", "Card", "card_back", 48, 66, 12);
    // The image is 66 high, so its lower edge is at -33; at -40 the level text is centred just
    // below it.
    view->_lbLv = LabelAt(go, "Level", 48, 14, 14, {0, -40, 0});
    // The glow is 56 by 74 against the image's 48 by 66, which leaves a rim of 4 on each side, and
    // its depth of 11 is one less than the image's. ReplaySlotCard::SetInfo switches it on or off.
    view->_goSuperEff = SpriteAt(go, "SuperEff", "Card", "ef_super_00", 56, 74, 11)->gameObject();
    view->_levelEffect = CardLevelEffect::Create(go, {18, 26, 0}, 18, 13);
    return go;
}

GameObject* BuildRow(GameObject* parent) {
    auto* go = Child(parent, "ReplaySlot");
    // The row stays inactive until its references are set and is activated as the last step, so
    // nothing that waits for activation meets half-filled references.
    go->SetActive(false);
    auto* bg = SpriteAt(go, "Bg", "Common", "white", 680, 240, 10);
    bg->SetColor({0.1f, 0.12f, 0.2f, 0.9f});
    // The same size as the background, so a tap anywhere on the row counts.
    go->AddComponent<gui::BoxCollider>()->SetSize({680, 240, 0});
    auto* row = go->AddComponent<ReplaySlot>();
    engine::Ref<ReplaySlot> self(row);
    // The handler holds a Ref and looks the row up at click time, so a click that arrives after
    // the row is gone does nothing.
    go->AddComponent<gui::Button>()->onClick.Add([self] {
        if (auto* r = self.get()) r->OnClickReplay();
    });
    // One line across the top, from each edge inwards: flag, level badge and level, team name;
    // the time since the match in the middle. The cards' rows start below it.
    row->_lbTeamNameHome = LabelAt(go, "HomeName", 150, 24, 12, {-130, 90, 0});
    row->_lbTeamNameAway = LabelAt(go, "AwayName", 150, 24, 12, {130, 90, 0});
    row->_lbLvHome = LabelAt(go, "HomeLevel", 40, 20, 12, {-240, 90, 0});
    row->_lbLvAway = LabelAt(go, "AwayLevel", 40, 20, 12, {240, 90, 0});
    // Both badges start as lv_001; SetInfo replaces that through the changer once the team levels
    // are known.
    row->_sprChangerLvHome = SpriteAt(go, "HomeBadge", "MainGame", "lv_001", 30, 30, 12, {-280, 90, 0})
                                 ->gameObject()
                                 ->AddComponent<TibSpriteChanger>("lv_");
    row->_sprChangerLvAway = SpriteAt(go, "AwayBadge", "MainGame", "lv_001", 30, 30, 12, {280, 90, 0})
                                 ->gameObject()
                                 ->AddComponent<TibSpriteChanger>("lv_");
    // The flag textures start without a picture. A country code with no known texture leaves them
    // that way.
    auto flag = [&](const char* name, float x) {
        auto* tex = Child(go, name, {x, 90, 0})->AddComponent<gui::Texture>();
        tex->SetDimensions(36, 24);
        tex->SetDepth(12);
        return tex;
    };
    row->_sprCountryHome = flag("HomeFlag", -320);
    row->_sprCountryAway = flag("AwayFlag", 320);
    auto* timer = Child(go, "PastTime", {0, 90, 0})->AddComponent<TibTimer>();
    timer->_lbRemainTime = LabelAt(timer->gameObject(), "Label", 100, 18, 12, {});
    timer->_timerType = TibTimer::TIMER_TYPE::TIMER_HMS;
    row->_pastTimer = timer;
    // A cell of 60 leaves 12 between cards 48 wide and 4 between glows 56 wide. The two grids
    // start 88 apart (20 and -68), more than the 74 of a glow, so home and away cards do not
    // overlap.
    auto grid = [&](const char* name, float y) {
        auto* g = Child(go, name, {-300, y, 0})->AddComponent<gui::Grid>();
        g->cellWidth = 60;
        g->cellHeight = 80;
        return g;
    };
    row->_gridHomeCards = grid("HomeCards", 20);
    row->_gridAwayCards = grid("AwayCards", -68);
    go->SetActive(true);
    return go;
}

}  // namespace

// May be called repeatedly: a name that is already registered keeps its builder. Building the page
// through its own template comes back here by way of BuildUILive, and the checks then find the
// names present and do nothing.
void RegisterTemplates() {
    if (!engine::Templates::Has("ReplaySlot")) engine::Templates::Register("ReplaySlot", BuildRow);
    if (!engine::Templates::Has("ReplaySlotCard")) engine::Templates::Register("ReplaySlotCard", BuildCard);
    if (!engine::Templates::Has(kPageTemplate))
        engine::Templates::Register(kPageTemplate,
                                    [](GameObject* parent) { return BuildUILive(parent)->gameObject(); });
}

UILive* BuildUILive(GameObject* parent) {
    RegisterTemplates();
    auto* go = Child(parent, "UILive");
    go->SetActive(false);
    auto* page = go->AddComponent<UILive>();
    page->_goTopUI = Child(go, "Top", {0, 470, 0});
    LabelAt(page->_goTopUI.get(), "Title", 400, 36, 20, {})
        ->gameObject()
        ->AddComponent<TibLabelParser>("UILive_Title");
    // Between the page title and the lobby's tab bar.
    auto* window = Child(go, "Scroll", {0, -20, 0});
    auto* panel = window->AddComponent<gui::Panel>();
    panel->SetDepth(5);
    panel->SetClipping(gui::Clipping::SoftClip);
    // Measured from the window's centre at y = -20, a height of 880 reaches from 420 down to -460,
    // which stays below the title at 470. The width of 700 leaves 10 on each side of a 680 wide
    // row.
    panel->SetBaseClipRegion({0, 0, 700, 880});
    auto* scroll = window->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    page->_scrollView = scroll;
    auto* table = Child(window, "Table")->AddComponent<gui::Table>();
    // One column stacks the rows downwards, matching the vertical movement of the scroll view.
    table->columns = 1;
    table->pivot = gui::Pivot::Top;
    table->padding = {0, 6};
    page->_tableSlot = table;
    go->SetActive(true);
    return page;
}

}  // namespace replaylist
