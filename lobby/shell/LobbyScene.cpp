/*
 * Builds the whole lobby scene in code: BuildLobby registers the popup templates, creates the
 * scene manager and the UILobby shell, adds one panel per page and fills them, then lays the
 * status bar and the bottom bar on top. A page or bar builder fills the fields of its component
 * and hands it back for UILobby to keep. Taps travel from a button's callback to the live lobby,
 * bar or page, looked up at that moment and skipped when it is gone. SetLobbyHooks runs last,
 * because the reward effect it installs needs the finished status bar.
 */
#include "lobby/shell/LobbyScene.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/DataParser.h"
#include "core/InAppReviewManager.h"
#include "core/LobbySceneManager.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/gui/BasicSprite.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/CenterOnChild.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/TweenScale.h"
#include "league/FirebaseMessageMng.h"
#include "league/LeagueManager.h"
#include "league/PopupLeagueProfile.h"
#include "league/Ranking.h"
#include "league/UILeague.h"
#include "lobby/cards/CardTemplates.h"
#include "lobby/cards/PlayerCollection.h"
#include "lobby/cards/UICard.h"
#include "lobby/home/HomeHooks.h"
#include "lobby/home/UIHome.h"
#include "lobby/home/UIPlay.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/rewards/HomeplateRewardSlot.h"
#include "lobby/rewards/PopupDailyCheck.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/LobbyPage.h"
#include "lobby/shell/LobbyPageAdapters.h"
#include "lobby/shell/LobbyPopupTemplates.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "lobby/shell/PanelBottomBar.h"
#include "lobby/shell/StatusBar.h"
#include "lobby/shell/UILobby.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "lobby/shop/ShopRewardEffect.h"
#include "lobby/shop/ShopTemplates.h"
#include "lobby/shop/UIShop.h"
#include "lobby/stadium/StadiumSelect.h"
#include "lobby/stadium/StadiumTemplates.h"
#include "lobby/tutorial/TutorialTemplate.h"
#include "match/live/UILive.h"
#include "match/popups/MatchPopupTemplates.h"
#include "match/replay/ReplayListTemplates.h"
#include "ui/MoneyNotification.h"
#include "ui/PopupError.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using namespace shellui;

namespace {

// Design layout: 720 x 1280, origin at the centre.
constexpr float kTopY = 590;
// Each bar sits flush with its edge of the layout: the 130-high bottom bar centred here spans -640
// to -510, and the 100-high top bar at 590 spans 540 to 640. A change of a bar's height needs the
// matching centre changed too.
constexpr float kBottomY = -575;

// Calls a member of the live lobby; the controls outlive nothing, so they look it up each time.
template <class F>
std::function<void()> OnLobby(F f) {
    // `f` is copied into the returned callback, so it may outlive the call that made it; with no
    // lobby alive the tap does nothing.
    return [f] {
        if (auto* lobby = UILobby::Instance()) f(*lobby);
    };
}

// The manager is created without a parent, outside the UI root, with its five camera objects as
// children. They are bare objects here: no component is added to them.
void BuildManager() {
    auto* managerObject = GameObject::Create("LobbySceneManager");
    auto* manager = managerObject->AddComponent<LobbySceneManager>();
    manager->_camera10 = GameObject::Create("Camera10", managerObject);
    manager->_camera20 = GameObject::Create("Camera20", managerObject);
    manager->_camera30 = GameObject::Create("Camera30", managerObject);
    manager->_camera40 = GameObject::Create("Camera40", managerObject);
    manager->_camera50 = GameObject::Create("Camera50", managerObject);
}

// A tap on a balance (its icon and amount, `w` wide around `at`) opens a bubble under it, moved
// sideways by `bubbleX` to stay on screen, with the free and paid parts; the bubble opens only in
// Japanese.
void AddMoneyBubble(GameObject* parent, const char* name, engine::Vector3 at, int w, float bubbleX,
                    bool coins) {
    // Hit area and bubble are separate objects, so the bubble can be shown, hidden or scaled
    // without touching the area that takes the tap.
    auto* balance = AddGroup(parent, name, at);
    auto* area = AddSprite(balance, "Hit", kCommon, "white", w, 44, 1, {});
    // Nearly transparent, so the tap area covers the icon and the amount without being seen.
    area->SetAlpha(0.01f);
    uiparts::MakeCollider(area);
    // The 100-high frame centred 100 below the balance spans -50 to -150, so it begins at the
    // lower edge of the top bar. With the gem balance at x 241 on screen, the shift of -50 puts
    // the 260-wide frame's right edge at 321; unshifted it would reach 371, past the screen's 360.
    auto* bubble = AddGroup(balance, "Bubble", {bubbleX, -100, 0});
    auto* frame = AddSprite(bubble, "Frame", kCommon, "panel_dark", 260, 100, 6, {});
    uiparts::MakeCollider(frame);
    auto* pop = bubble->AddComponent<gui::TweenScale>();
    pop->from = {0.6f, 0.6f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.15f;
    // The component sits on the hit area, the object with the tap collider, and reaches the bubble
    // and its frame's collider through its fields.
    auto* noti = area->gameObject()->AddComponent<MoneyNotification>();
    noti->_goNoti = bubble;
    noti->_collider = frame->gameObject()->GetComponent<gui::BoxCollider>();
    noti->_lbNoti = AddLabel(bubble, "Text", 240, 84, 24, 7, {});
    noti->_stringId = coins ? "MoneyNotification_AP" : "MoneyNotification_Cash";
    noti->_isAP = coins;
}

// Builds the top bar: a gauge and the trophies on the left, coins and gems on the right. The three
// groups go into UILobby's fields, while the sprites and labels that show values go into
// StatusBar's.
StatusBar* BuildStatusBar(UILobby* lobby, GameObject* parent) {
    auto* top = AddGroup(parent, "TopUI", {0, kTopY, 0});
    lobby->_goTopUI = top;
    AddSprite(top, "Bar", kCommon, "panel_dark", 720, 100, 0, {});
    auto* bar = top->AddComponent<StatusBar>();

    auto* left = AddGroup(top, "TopLeftUI", {-250, 0, 0});
    lobby->_goTopLeftUI = left;
    AddSprite(left, "GaugeBg", kCommon, "gauge_bg", 180, 26, 1, {0, -22, 0});
    // Four units smaller than its background each way, which leaves a border of 2 all round; with
    // the Filled type the fill amount, not the width, shows the progress.
    auto* gauge = AddSprite(left, "Gauge", kCommon, "gauge_fill", 176, 22, 2, {0, -22, 0}, false);
    gauge->SetType(gui::BasicSprite::Type::Filled);
    gauge->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
    bar->_sprExpGauge = gauge;
    AddSprite(left, "IconTrophy", kCommon, "icon_trophy", 40, 40, 2, {-70, 16, 0}, false);
    bar->_lbTrophy = AddLabel(left, "Trophy", 120, 36, 26, 3, {20, 16, 0});

    auto* right = AddGroup(top, "TopRightUI", {100, 0, 0});
    lobby->_goTopRightUI = right;
    bar->_sprCoin = AddSprite(right, "IconCoin", kCommon, "icon_coin", 40, 40, 2, {-100, 0, 0}, false);
    bar->_lbCoin = AddLabel(right, "Coin", 110, 36, 26, 3, {-25, 0, 0});
    AddButton(right, "PlusCoin", "btn_plus", 36, 36, {45, 0, 0}, [] {
        if (auto* b = StatusBar::Instance()) b->OnClickPlusAP();
    });
    bar->_sprGem = AddSprite(right, "IconGem", kCommon, "icon_cash", 40, 40, 2, {95, 0, 0}, false);
    bar->_lbGem = AddLabel(right, "Gem", 100, 36, 26, 3, {165, 0, 0});
    AddButton(right, "PlusGem", "btn_plus", 36, 36, {230, 0, 0}, [] {
        if (auto* b = StatusBar::Instance()) b->OnClickPlusCash();
    });
    // The hit areas stop just short of the plus buttons, so the two taps do not overlap: the coin
    // area, 146 wide around -49, ends at 24 and its button begins at 27; the gem area ends at 209
    // and its button begins at 212. Moving an icon, label or button means working these out again.
    AddMoneyBubble(right, "CoinBalance", {-49, 0, 0}, 146, 0, true);
    AddMoneyBubble(right, "GemBalance", {141, 0, 0}, 136, -50, false);
    return bar;
}

// Builds the five tabs and the separate close button. `bar` gets each tab's switch and red dot,
// `lobby` gets the bar's object and the close button.
PanelBottomBar* BuildBottomBar(UILobby* lobby, GameObject* parent) {
    auto* bottom = AddGroup(parent, "BottomUI", {0, kBottomY, 0});
    lobby->_goBottomUI = bottom;
    AddSprite(bottom, "Bar", kCommon, "panel_dark", 720, 130, 0, {});
    auto* bar = bottom->AddComponent<PanelBottomBar>();
    // One row per tab. `tab` and `dot` point at the bar's own fields, so the loop below can store
    // what it creates straight into them without a case for each tab.
    struct Tab {
        const char* name;
        const char* icon;
        const char* caption;
        std::function<void()> onClick;
        engine::Ref<TibSwitch>* tab;
        engine::Ref<GameObject>* dot;
    };
    // The order here is the order on screen, from left to right.
    const std::array<Tab, 5> tabs{{
        {"Home", "icon_home", "Lobby_Tab_Home", OnLobby([](UILobby& l) { l.OnClickBackHome(); }), &bar->_Home,
         &bar->_HomeNoti},
        {"Card", "icon_card", "Lobby_Tab_Card", OnLobby([](UILobby& l) { l.OnClickCard(); }), &bar->_Card,
         &bar->_CardNoti},
        {"Shop", "icon_shop", "Lobby_Tab_Shop", OnLobby([](UILobby& l) { l.OnClickShop(); }), &bar->_Shop,
         &bar->_ShopNoti},
        {"Play", "icon_friend", "Lobby_Tab_Play", OnLobby([](UILobby& l) { l.OnClickPlay(); }), &bar->_Play,
         &bar->_PlayNoti},
        {"League", "icon_league", "Lobby_Tab_League", OnLobby([](UILobby& l) { l.OpenPageLeague(); }),
         &bar->_League, &bar->_LeagueNoti},
    }};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab& t = tabs[i];
        // Centres run from -288 (i = 0) through 0 (i = 2) to 288 (i = 4). At 136 wide on a step of
        // 144 the tabs have gaps of 8, and the outer edges at 356 stay inside the half width of
        // 360; a sixth tab would need a new start and step.
        auto* button = AddButton(bottom, std::string("Tab") + t.name, "tab_off", 136, 116,
                                 {-288.0f + 144.0f * static_cast<float>(i), 0, 0}, t.onClick, {}, 1);
        *t.tab = AddSwitch(button, "State", {"click", "default"}, [](GameObject* c, const std::string& name) {
            // Runs once per case and gives each its own background of the button's size. The icon,
            // caption and dot lie on the button itself at depths 3 to 5, above this 2, so they
            // stay the same whichever case shows.
            AddSprite(c, "Bg", kCommon, name == "click" ? "tab_on" : "tab_off", 136, 116, 2, {});
        });
        AddSprite(button, "Icon", kCommon, t.icon, 52, 52, 3, {0, 14, 0}, false);
        AddLabel(button, "Caption", 128, 30, 22, 4, {0, -36, 0}, t.caption);
        auto* dot = AddSprite(button, "Noti", kCommon, "badge_red", 22, 22, 5, {50, 44, 0}, false);
        // The dot starts hidden, so a tab shows one only after its object is switched on.
        dot->gameObject()->SetActive(false);
        *t.dot = dot->gameObject();
    }
    // Added to `parent`, not to the bottom group, so hiding that group leaves this button alone.
    // It does what the Home tab does. At y -455 and 80 high it ends at -495, 15 above the bar's
    // top edge of -510.
    auto* close = AddButton(parent, "BottomCloseBar", "btn_close", 80, 80, {300, kBottomY + 120, 0},
                            OnLobby([](UILobby& l) { l.OnClickBackHome(); }));
    lobby->_goBottomCloseBar = close;
    return bar;
}

// Builds the home page and returns it with the stadium carousel closed. The groups that UIHome
// works with are stored in its fields, and the menu buttons call its handlers through `onHome`.
// Within a panel the depth numbers give the drawing order, with the ground at 0.
UIHome* BuildHome(GameObject* page) {
    auto* home = page->AddComponent<UIHome>();
    home->_sprBG = AddTexture(page, "Ground", UIHome::GroundTexture(0), 720, 1280, 0);

    auto* top = AddGroup(page, "TopMenuUI", {0, 470, 0});
    home->_goTopMenuUI = top;
    AddSprite(top, "NamePlate", kCommon, "panel_dark", 420, 70, 1, {-40, 0, 0});
    home->_sprCountry = AddSprite(top, "Flag", "MatchFlag", "kr", 60, 40, 2, {-210, 0, 0}, false);
    home->_lbTeamName = AddLabel(top, "TeamName", 300, 50, 30, 2, {-20, 0, 0});
    engine::Ref<UIHome> self(home);
    // Turns a UIHome member function into a button callback. The callback holds its own copy of
    // `self` and tests it at each tap; a captured `home` pointer could not tell when the page is
    // gone.
    auto onHome = [self](void (UIHome::*f)()) {
        return [self, f] {
            if (auto* h = self.get()) (h->*f)();
        };
    };
    AddButton(top, "BtnChangeName", "btn_info", 50, 50, {160, 0, 0}, onHome(&UIHome::OnClickChangeName));
    AddButton(top, "BtnSetting", "btn_setting", 70, 70, {300, 0, 0}, onHome(&UIHome::OnClickSetting));
    AddButton(top, "BtnProfile", "icon_profile", 70, 70, {300, -90, 0}, onHome(&UIHome::OnClickProfile));
    AddButton(top, "BtnLeaderboard", "icon_ranking", 70, 70, {300, -180, 0},
              onHome(&UIHome::OnClickShowLeaderBoard));
#ifndef NDEBUG
    // A developer's way to the test handlers (README "Test panel").
    auto* testPanel = AddButton(top, "BtnTestPanel", "btn_gray", 120, 56, {-260, -80, 0},
                                onHome(&UIHome::OnClickTestPanel));
    // Set as plain text with no string id, so no parser is attached and the caption does not
    // follow the language.
    AddLabel(testPanel, "Label", 110, 46, 24, 3, {})->SetText("TEST");
#endif

    auto* center = AddGroup(page, "CenterMenuUI", {0, 0, 0});
    home->_goCenterMenuUI = center;
    // The homeplate pack the won homeplates fly to, with the count of the last match's.
    auto* pack = AddGroup(center, "HomeplatePack", {260, 120, 0});
    AddSprite(pack, "Picture", kCommon, "icon_homeplate", 90, 90, 2, {}, false);
    home->_goHomeplatePack = pack;
    auto* added = AddGroup(pack, "Added", {0, -70, 0});
    home->_lbPackAdd = AddLabel(added, "Count", 120, 40, 28, 3, {});
    // The homeplate gauge under the pack, filled and fed through the home page's hooks.
    if (engine::Templates::Has(HomeplateRewardSlot::kTemplate))
        if (auto* slotObject = engine::Resources::Instantiate(HomeplateRewardSlot::kTemplate, center)) {
            slotObject->transform().SetLocalPosition({220, 0, 0});
            // The component may sit on the template's root or on a child, so it is searched for;
            // if none is found, both hooks below can still be called and do nothing.
            engine::Ref<HomeplateRewardSlot> slot(
                slotObject->GetComponentInChildren<HomeplateRewardSlot>(true));
            // The hooks are not owned by this page and can be called after it is gone, so they
            // hold a Ref and test it on each call. Without the template, neither hook is set here.
            HomeHooks::setHomeplateRewardInfo = [slot] {
                if (auto* s = slot.get()) s->SetInfo();
            };
            HomeHooks::increaseHomeplate = [slot] {
                if (auto* s = slot.get()) s->IncreaseHomeplate();
            };
        }
    AddButton(center, "BtnCard", "icon_card", 90, 90, {-280, 120, 0}, onHome(&UIHome::OnClickCard));
    AddButton(center, "BtnShop", "icon_shop", 90, 90, {-280, 10, 0}, onHome(&UIHome::OnClickShop));
    AddButton(center, "BtnLive", "icon_live", 90, 90, {-280, -100, 0}, onHome(&UIHome::OnClickLive));

    // The ten collectible players, along the bottom of the ground.
    auto* collectionGroup = AddGroup(center, "PlayerCollection", {0, -200, 0});
    auto* collection = collectionGroup->AddComponent<PlayerCollection>();
    // Ten positions, 60 apart and centred on the group: i = 0 gives -270, i = 9 gives 270. With a
    // different kCount the start of -270 must change, or the row is off centre.
    for (int i = 0; i < PlayerCollection::kCount; ++i)
        collection->_ItemPositions[static_cast<std::size_t>(i)] = {-270.0f + 60.0f * static_cast<float>(i), 0,
                                                                   0};
    engine::Ref<PlayerCollection> collectionRef(collection);
    AddButton(collectionGroup, "BtnBuyPlayer", "icon_collection", 64, 64, {300, 70, 0}, [collectionRef] {
        if (auto* c = collectionRef.get()) c->OnClickOpenBuyCollectionPopup();
    });

    auto* bottom = AddGroup(page, "BottomUI", {0, -380, 0});
    home->_goBottomUI = bottom;
    AddButton(bottom, "BtnPlayBall", "btn_yellow", 300, 120, {0, 0, 0},
              onHome(&UIHome::SetStadiumSelectPopup), "UIHome_PlayBall");
    // Two hand pointers for the tutorial, kept in UIHome's fields; depth 6 puts them above the
    // buttons, whose sprites have depth 2 and captions 3.
    home->_goTutorialPlayball =
        AddSprite(bottom, "TutorialPlayball", kCommon, "hand_pointer", 80, 80, 6, {120, -40, 0}, false)
            ->gameObject();
    home->_goTutorialStadium =
        AddSprite(center, "TutorialStadium", kCommon, "hand_pointer", 80, 80, 6, {0, 0, 0}, false)
            ->gameObject();

    // The carousel: a clipped, horizontally scrolled grid of one cell per stadium, over a dimmed
    // backdrop that keeps taps from the page below and whose close button puts it away. The
    // neighbours peek in at the sides; a swipe turns to the next stadium, which then springs to
    // the centre.
    auto* carousel = AddGroup(page, "StadiumSelect", {0, -20, 0});
    // The carousel has three panels: backdrop 5, slot list 6, close button 7. That order keeps the
    // slots over the dimming and the close button over the slots, and all of them over the home
    // page's own panel at 1 and under the bars' at 20.
    carousel->AddComponent<gui::Panel>()->SetDepth(5);
    // The offset of 20 undoes the group's -20, so the full-screen dimming is centred on the page.
    auto* backdrop = AddSprite(carousel, "Backdrop", kCommon, "dimmed", 720, 1280, 0, {0, 20, 0});
    uiparts::MakeCollider(backdrop);
    // On the centred slot's corner, above the slots.
    auto* close = AddGroup(carousel, "Close");
    close->AddComponent<gui::Panel>()->SetDepth(7);
    AddButton(close, "BtnClose", "btn_close", 80, 80, {230, 350, 0},
              onHome(&UIHome::OnCloseStadiumSelectPopup));
    auto* select = carousel->AddComponent<StadiumSelect>();
    auto* list = AddGroup(carousel, "List");
    auto* listPanel = list->AddComponent<gui::Panel>();
    listPanel->SetDepth(6);
    listPanel->SetClipping(gui::Clipping::SoftClip);
    // The window is 640 wide and a cell 500, so with one slot centred, (640 - 500) / 2 = 70 of a
    // neighbour shows at either side. Changing either width changes this peek.
    listPanel->SetBaseClipRegion({0, 0, 640, 760});
    auto* scroll = list->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Horizontal;
    scroll->dragEffect = gui::ScrollView::DragEffect::None;
    // Not held to the window's edges, so the first and last slot can come to rest at the centre
    // like the others.
    scroll->restrictWithinPanel = false;
    select->_scrollView = scroll;
    // The backdrop's collider catches swipes that begin beside the slots; this passes them to the
    // same scroll view.
    backdrop->gameObject()->AddComponent<gui::DragScrollView>()->scrollView = scroll;
    auto* cells = AddGroup(list, "Grid");
    auto* grid = cells->AddComponent<gui::Grid>();
    grid->cellWidth = 500;
    grid->cellHeight = 760;
    grid->pivot = gui::Pivot::Left;
    // A swipe of 60 is enough to move on by one slot; without the threshold the nearest slot would
    // win, which takes about half a cell, 250.
    cells->AddComponent<gui::CenterOnChild>()->nextPageThreshold = 60;
    select->_grid = grid;
    home->_stadiumSelect = select;
    // Switched off last, when its components and references are in place.
    carousel->SetActive(false);
    return home;
}

// Builds the friend match page. The list and the button share the centre group, but the button
// lies outside the scroll view's object, so it does not move with the list's content.
UIPlay* BuildPlay(GameObject* page) {
    auto* play = page->AddComponent<UIPlay>();
    AddTexture(page, "Bg", "textures/bg_lobby", 720, 1280, 0);
    play->_goTopMenuUI = AddGroup(page, "TopMenuUI", {0, 470, 0});
    AddLabel(play->_goTopMenuUI.get(), "Title", 400, 60, 36, 2, {}, "UIPlay_Title");
    play->_goCenterMenuUI = AddGroup(page, "CenterMenuUI");
    auto* list = AddGroup(play->_goCenterMenuUI.get(), "List");
    auto* panel = list->AddComponent<gui::Panel>();
    panel->SetDepth(2);
    panel->SetClipping(gui::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 640, 700});
    play->_ScrollView = list->AddComponent<gui::ScrollView>();
    play->_goBottomUI = AddGroup(page, "BottomUI", {0, -380, 0});
    engine::Ref<UIPlay> self(play);
    AddButton(
        play->_goCenterMenuUI.get(), "BtnFriendMatch", "btn_green", 360, 110, {0, 0, 0},
        [self] {
            if (auto* p = self.get()) p->OnClickFriendMatchStart();
        },
        "UIPlay_FriendMatch");
    return play;
}

// A page that another part of the lobby builds from its own template, seen through `Adapter`
// when the built screen is not a LobbyPage itself.
template <class Screen, class Adapter>
LobbyPage* BuildScreenPage(GameObject* page, const char* name, GameObject* (*build)(GameObject*)) {
    // Returns null when the template is not registered, the build gives nothing or the screen
    // component is absent; the page object still keeps its slot in the lobby's list, so the page
    // indices do not shift.
    if (!engine::Templates::Has(name)) return nullptr;
    GameObject* built = build(page);
    if (!built) return nullptr;
    // A screen that already is a LobbyPage is returned as it is. This test must come before the
    // adapter is added, or the page would end up with two LobbyPage components.
    if (auto* own = built->GetComponentInChildren<LobbyPage>(true)) return own;
    auto* screen = built->GetComponentInChildren<Screen>(true);
    if (!screen) return nullptr;
    // The adapter goes on the screen's own object, which may be a child of the built root. The
    // `template` keyword is required because the type here depends on Screen.
    auto* adapter = screen->gameObject()->template AddComponent<Adapter>();
    adapter->_page = engine::Ref<Screen>(screen);
    return adapter;
}

// Gives the league template the shape BuildScreenPage expects of a builder: parent in, built root
// out.
GameObject* InstantiateLeague(GameObject* parent) {
    return engine::Resources::Instantiate(UILeague::kTemplate, parent);
}

// The same for the live page, whose template BuildLobby registers just before use.
GameObject* InstantiateLive(GameObject* parent) {
    return engine::Resources::Instantiate(replaylist::kPageTemplate, parent);
}

// The hooks through which the home page, the reward screens and the personal shop reach the
// services and the shell; set here because this is where both sides exist.
void SetLobbyHooks(StatusBar* bar) {
    HomeHooks::openDailyCheck = [] { PopupDailyCheck::Create(true, true); };
    // The start time arrives as a number and its decimal digits are read as a date; an unreadable
    // one counts as not running. The grade is clamped so that it can index the table of lengths.
    // With a length of 7, the league runs up to and including start plus 7 days, by the local
    // clock.
    HomeHooks::isLeagueRunning = [](std::int64_t startTime, int grade) {
        auto start = LeagueManager::ReadDateText(std::to_string(startTime));
        if (!start) return false;
        const auto days =
            LeagueManager::_LeagueTotalDay[static_cast<std::size_t>(LeagueManager::ClampGrade(grade))];
        return engine::WallClock::LocalNow() <= start->AddDays(days);
    };
    HomeHooks::getMessages = [] {
        if (auto* mailbox = FirebaseMessageMng::Instance()) mailbox->GetMessages();
    };
    HomeHooks::showReview = [] {
        if (auto* review = InAppReviewManager::Instance()) review->ShowReviewPopup();
    };
    HomeHooks::showLeaderboard = [] {
        if (auto* ranking = Ranking::Instance()) ranking->OnClickLeaderboar();
    };
    // A league rival's deck shows in the card page's tiles, filled as the player's own profile fills them.
    PopupLeagueProfile::fillCardTile = [](GameObject* tile, const DeckUnit& unit, int level) {
        // Looked up at each call rather than copied now, so PopupProfile's function may be set
        // later; until then the tile is left as it is.
        if (PopupProfile::fillCardTile) PopupProfile::fillCardTile(tile, unit, level);
    };
    LocalPersonalShop::SetShopBadge([](bool shown) {
        if (auto* lobby = UILobby::Instance()) lobby->SetNotiEnable(LobbyStatus::Shop, shown);
    });
    // The goods are in the inventory before the effect starts and the claim's save redraws the bar
    // at some point during the flight: the bar holds the reward back and counts it up as each
    // token lands, so it never shows more than the total; the end shows the shares' rounding.
    engine::Ref<StatusBar> barRef(bar);
    ShopRewardEffect::Set([barRef](const std::string& code, int count, GameObject* from) {
        auto* status = barRef.get();
        // With no bar or nothing gained there is no flight, and nothing is held back.
        if (!status || count <= 0) return;
        const bool gem = code == GameConstant::gemAssetCode;
        // Goods other than gems and coins get no flight, as only these two have a counter here to
        // fly to.
        if (!gem && code != GameConstant::coinAssetCode) return;
        RewardFlyIn::Flight flight;
        flight.kind = gem ? RewardFlyIn::Kind::GEM : RewardFlyIn::Kind::COIN;
        flight.from = from;
        gui::Sprite* icon = gem ? status->SprGem() : status->SprCoin();
        // Without an icon the tokens head for the bar itself.
        flight.to = icon ? icon->gameObject() : status->gameObject();
        flight.count = gem ? 3 : 5;
        flight.minSpreadRange = 70;
        flight.maxSpreadRange = 100;
        flight.minSpreadTime = 0.5f;
        flight.maxSpreadTime = 0.6f;
        // Whole division: 100 gems over 3 tokens give 33 each, and the last 1 comes with the end.
        // With fewer goods than tokens, say 2 coins over 5, the share is 0, the landings add
        // nothing and the end shows both.
        const int share = count / flight.count;
        // Must come before the flight starts, so that no landing adds to a balance from which
        // nothing has been held back.
        status->HoldBack(gem, count);
        // What this flight still holds back: a token that never reports its landing is shown at
        // the end all the same.
        auto held = std::make_shared<int>(count);
        // Both callbacks share `held`, and each landing takes one share from it: 100 gems go 100,
        // 67, 34, 1.
        flight.onFinishEach = [barRef, gem, share, held] {
            auto* b = barRef.get();
            // A landing beyond what is held, such as a fourth with 1 left and a share of 33, is
            // ignored, so the landings cannot add more than was held back.
            if (!b || *held < share) return;
            *held -= share;
            if (gem)
                b->AddGem(share);
            else
                b->AddCoin(share);
        };
        // Releases whatever is left, from the rounding's 1 up to the full count if no token
        // reported landing. The exchange leaves 0 behind, so a second call would release nothing
        // more.
        flight.onFinish = [barRef, gem, held] {
            if (auto* b = barRef.get()) b->Release(gem, std::exchange(*held, 0));
        };
        RewardFlyIn::Start(std::move(flight));
    });
}

}  // namespace

// UILobby's fields are filled only after its AddComponent has returned, so nothing it does while
// being added can rely on the pages or bars.
void BuildLobby(GameObject* uiRoot) {
    // A wipe of the saved data (the options' sign-out) ends in the restart popup; the start-up
    // code may have set its own already.
    if (!LocalInventory::Hooks().showRestartPopup)
        LocalInventory::Hooks().showRestartPopup = [](const std::string& id) {
            // Without a string table the raw id is shown, so the popup still has a text.
            auto* table = DataParser::Instance();
            PopupError::Create(table ? table->GetStringById(id) : id);
        };
    // Registration comes before any page is built, because the builders look templates up by name
    // and leave out what they do not find.
    RegisterStadiumTemplates();
    RegisterTutorialTemplate();
    RegisterLobbyPopupTemplates();
    RegisterMatchPopupTemplates();
    BuildManager();
    auto* lobbyObject = GameObject::Create("UILobby", uiRoot);
    auto* lobby = lobbyObject->AddComponent<UILobby>();

    auto* contents = AddGroup(lobbyObject, "Contents");
    const std::array<const char*, 6> pageNames{"PageHome", "PageCard",   "PageShop",
                                               "PagePlay", "PageLeague", "PageLive"};
    // The order sets the page indices: the lines below rely on 0 for home up to 5 for live. Each
    // page gets its own panel, at depths 1 to 6, so whole pages stack without mixing their
    // widgets' depths.
    for (std::size_t i = 0; i < pageNames.size(); ++i) {
        auto* page = AddGroup(contents, pageNames[i], UILobby::_pageResetPosition);
        page->AddComponent<gui::Panel>()->SetDepth(static_cast<int>(i) + 1);
        lobby->_listGoContent.emplace_back(page);
    }
    lobby->UIHome = BuildHome(lobby->_listGoContent[0].get());
    // The card, shop, league and live fields end up null when their page could not be built, so
    // code that uses them must test for that.
    lobby->_uiCard =
        BuildScreenPage<UICard, CardPageAdapter>(lobby->_listGoContent[1].get(), "UICard", BuildCardPage);
    lobby->_uiShop =
        BuildScreenPage<UIShop, ShopPageAdapter>(lobby->_listGoContent[2].get(), "UIShop", BuildShopPage);
    lobby->_uiPlay = BuildPlay(lobby->_listGoContent[3].get());
    lobby->_uiLeague = BuildScreenPage<UILeague, LeaguePageAdapter>(lobby->_listGoContent[4].get(),
                                                                    UILeague::kTemplate, InstantiateLeague);
    // Must precede the next statement, which finds the page template by name.
    replaylist::RegisterTemplates();
    lobby->_uiLive = BuildScreenPage<UILive, LivePageAdapter>(lobby->_listGoContent[5].get(),
                                                              replaylist::kPageTemplate, InstantiateLive);

    auto* bars = AddGroup(lobbyObject, "Bars");
    // Above the page panels, 1 to 6, and the carousel's, up to 7, so the bars are drawn over the
    // pages.
    bars->AddComponent<gui::Panel>()->SetDepth(20);
    lobby->StatusBar = BuildStatusBar(lobby, bars);
    lobby->_PanelBottomBar = BuildBottomBar(lobby, bars);
    SetLobbyHooks(lobby->StatusBar.get());
}
