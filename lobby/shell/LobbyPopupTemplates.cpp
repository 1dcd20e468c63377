/*
 * Builds the lobby's popups in code and registers each builder under a template name. A popup
 * builder makes an inactive root, adds the widgets, stores those the popup works with in its
 * fields, binds the buttons to its methods and only then activates the root. MakeRoot and On carry
 * the parts the popups have in common, the root with its frame and the guarded button callback.
 * The collection item is no popup and is built without them. RegisterLobbyPopupTemplates has to
 * run before any of these templates is asked for by name.
 */
#include "lobby/shell/LobbyPopupTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Toggle.h"
#include "lobby/cards/PlayerCollectionItem.h"
#include "lobby/cards/PopupPlayerCollectionBuy.h"
#include "lobby/home/PopupTestPanel.h"
#include "lobby/options/PopupLanguages.h"
#include "lobby/options/PopupOption.h"
#include "lobby/options/PopupSetting.h"
#include "lobby/profile/PopupChangeName.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "lobby/stadium/PopupStage.h"
#include "lobby/title/PopupServerMaintenance.h"
#include "lobby/title/PopupUpdateInfo.h"
#include "ui/TibColorChanger.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSwitch.h"
#include "ui/TibTable.h"
#include "ui/TibTableRow.h"

using engine::GameObject;
using namespace shellui;

namespace {

// Text on the light rows and fields.
constexpr engine::Color kInk{0.12f, 0.14f, 0.18f, 1};

// A popup's root, built inactive, with its panel and a frame that keeps taps off the background.
template <class P>
P* MakeRoot(GameObject* parent, const char* name, int w, int h, GameObject** frame) {
    // Comes back inactive, with the popup component added but its fields still empty. The builder
    // must fill them and then call SetActive(true) as its last step, so that the popup does not go
    // live half built. The name given here is the popup's kTemplate, the same one it is registered
    // under.
    auto* root = GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    // The frame has the popup's full size, and its collider is fitted to it at once. It is handed
    // back through `frame` as the parent for the popup's contents, whose positions are therefore
    // relative to it.
    auto* bg = AddSprite(root, "Frame", kCommon, "popup_bg", w, h, 0, {});
    bg->gameObject()->AddComponent<gui::BoxCollider>();
    bg->SetAutoResizeBoxCollider(true);
    bg->ResizeCollider();
    *frame = bg->gameObject();
    return root->AddComponent<P>();
}

// Turns a popup method into a button callback. The reference is checked at each call, so a click
// that comes after the popup is gone does nothing. Callers name P outright because the method may
// belong to a base class: On<UIPopup> with OnClickClose takes any popup here, and since that
// method is virtual, a popup's own override is still the one that runs.
template <class P>
std::function<void()> On(P* popup, void (P::*f)()) {
    engine::Ref<P> self(popup);
    return [self, f] {
        if (auto* p = self.get()) (p->*f)();
    };
}

GameObject* BuildLanguages(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupLanguages>(parent, PopupLanguages::kTemplate, 560, 720, &frame);
    // The title hangs under TopUI and moves with that group, while the rows and the OK button
    // belong to the frame and stay where they are.
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 300, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -300, 0});
    AddLabel(popup->_goTopUI.get(), "Title", 400, 50, 32, 2, {}, "PopupLanguages_001");
    // Each language in its own writing.
    const char* names[] = {"English", "Espa\u00f1ol", "\ud55c\uad6d\uc5b4", "\u7e41\u9ad4\u4e2d\u6587",
                           "\u65e5\u672c\u8a9e"};
    for (int i = 0; i < 5; ++i) {
        // Rows stand 90 apart from the top down: y is 200 for row 0, 110 for row 1 and -160 for
        // row 4. Each is 76 high, so 14 stay free between two rows, and the last one ends at -198,
        // above the OK button.
        const float y = 200.0f - 90.0f * static_cast<float>(i);
        auto* row = AddSprite(frame, std::string("Lang") + std::to_string(i), kCommon, "list_row", 460, 76, 1,
                              {0, y, 0});
        // The toggle below drives only this check; the empty ring beside it in the code is no part
        // of the toggle and stays as it is in both states.
        auto* check =
            AddSprite(row->gameObject(), "Check", kCommon, "radio_on", 40, 40, 3, {-190, 0, 0}, false);
        AddSprite(row->gameObject(), "Radio", kCommon, "radio_off", 40, 40, 2, {-190, 0, 0}, false);
        auto* label = AddLabel(row->gameObject(), "Name", 320, 60, 30, 3, {30, 0, 0});
        label->SetText(names[i]);
        label->SetColor(kInk);
        // The collider covers the whole row, so a tap on the language's name counts as well as one
        // on the ring.
        row->gameObject()->AddComponent<gui::BoxCollider>();
        row->SetAutoResizeBoxCollider(true);
        row->ResizeCollider();
        auto* toggle = row->gameObject()->AddComponent<gui::Toggle>();
        // All five rows share one group, which ties them together as a single choice. The option
        // switches set no group and stand alone.
        toggle->group = 7;
        toggle->activeSprite = check;
        // The list keeps the order of `names`, so a position in it is the row number: English is 0
        // here. That is not the numbering of PopupSurpriseBox::TitleIndex, where EN is 1. A change
        // to the order of `names` changes what each position means to the popup.
        popup->_listToggleLang.emplace_back(toggle);
    }
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {0, -280, 0},
              On<PopupLanguages>(popup, &PopupLanguages::OnClickConfirm), "PopupCommon_OK");
    // Comes after every field is set; see MakeRoot.
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildChangeName(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupChangeName>(parent, PopupChangeName::kTemplate, 600, 420, &frame);
    AddLabel(frame, "Title", 400, 50, 32, 2, {0, 150, 0}, "PopupChangeName_001");
    auto* box = AddSprite(frame, "Input", kCommon, "input_bg", 480, 80, 1, {0, 50, 0});
    box->gameObject()->AddComponent<gui::BoxCollider>();
    box->SetAutoResizeBoxCollider(true);
    box->ResizeCollider();
    auto* input = box->gameObject()->AddComponent<gui::InputField>();
    auto* text = AddLabel(box->gameObject(), "Text", 440, 60, 30, 2, {});
    text->SetColor(kInk);
    // The input field shows its text through this label, so the label has to exist first. The
    // popup keeps the input field and not the label.
    input->label = text;
    popup->_inputNickname = input;
    // Both buttons are 220 wide and stand 130 either side of the middle, which leaves a gap of 40
    // between them.
    AddButton(frame, "BtnCancel", "btn_gray", 220, 90, {-130, -120, 0},
              On<PopupChangeName>(popup, &PopupChangeName::OnClickClose), "PopupCommon_Cancel");
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {130, -120, 0},
              On<PopupChangeName>(popup, &PopupChangeName::OnClickConfirm), "PopupCommon_OK");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// A labelled on/off switch row of the options.
gui::Toggle* AddSwitchRow(GameObject* parent, const std::string& name, const char* captionId, float y,
                          std::function<void()> onClick, std::function<void()> onChange) {
    auto* row = AddGroup(parent, name, {0, y, 0});
    AddLabel(row, "Caption", 300, 50, 28, 2, {-120, 0, 0}, captionId);
    // The off picture is the base and stays in place; the toggle shows the on picture over it.
    // Both are 110 by 56, so the upper one covers the lower exactly.
    auto* bg = AddSprite(row, "Switch", kCommon, "toggle_off", 110, 56, 2, {180, 0, 0}, false);
    auto* on = AddSprite(bg->gameObject(), "On", kCommon, "toggle_on", 110, 56, 3, {}, false);
    // Only the switch takes taps; the caption sits outside this collider.
    bg->gameObject()->AddComponent<gui::BoxCollider>();
    bg->SetAutoResizeBoxCollider(true);
    bg->ResizeCollider();
    auto* toggle = bg->gameObject()->AddComponent<gui::Toggle>();
    toggle->activeSprite = on;
    toggle->onChange.Add(std::move(onChange));
    bg->gameObject()->AddComponent<gui::Button>()->onClick.Add(std::move(onClick));
    return toggle;
}

GameObject* BuildOption(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupOption>(parent, PopupOption::kTemplate, 680, 1160, &frame);
    using P = PopupOption;
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 540, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -540, 0});
    AddButton(popup->_goTopUI.get(), "BtnClose", "btn_close", 70, 70, {290, -10, 0},
              On<UIPopup>(popup, &UIPopup::OnClickClose));
    popup->_lbId = AddLabel(frame, "Id", 560, 40, 24, 2, {0, 470, 0});
    popup->_lbBuildNum = AddLabel(frame, "BuildNum", 200, 36, 22, 2, {0, -530, 0});
    // The four switch rows step down by 80, from 380 to 140. A switch is 56 high, which leaves 24
    // between neighbours. A fifth row at the same step would stand at 60 and run into the language
    // button at 50.
    popup->_toggleMusic = AddSwitchRow(frame, "Music", "Option_Music", 380, On<P>(popup, &P::OnClickMusic),
                                       On<P>(popup, &P::OnToggleMusicChanged));
    popup->_toggleSound = AddSwitchRow(frame, "Sound", "Option_Sound", 300, On<P>(popup, &P::OnClickSound),
                                       On<P>(popup, &P::OnToggleSoundChanged));
    popup->_toggleNoti = AddSwitchRow(frame, "Noti", "Option_Noti", 220, On<P>(popup, &P::OnClickNotice),
                                      On<P>(popup, &P::OnToggleNotiChanged));
    popup->_toggleVib = AddSwitchRow(frame, "Vib", "Option_Vibration", 140, On<P>(popup, &P::OnClickVib),
                                     On<P>(popup, &P::OnToggleVibChanged));
    // Made without a caption id, because the popup keeps the label added next and sets the
    // language's name on it.
    auto* lang =
        AddButton(frame, "BtnLanguage", "btn_blue", 300, 80, {0, 50, 0}, On<P>(popup, &P::OnClickLanguage));
    popup->_lbLang = AddLabel(lang, "Label", 280, 60, 26, 3, {});

    // The lambda runs once for each case name and builds that case's content under the object it
    // is given. It captures the local `popup` by reference, so it relies on AddSwitch running it
    // before returning and must not be stored for later.
    popup->_swtOSLoginBtnSwitch =
        AddSwitch(frame, "OSLogin", {"AOS", "IOS"}, [&](GameObject* c, const std::string& os) {
            auto* button =
                AddButton(c, "BtnLogin", "btn_green", 300, 80, {0, -50, 0}, On<P>(popup, &P::OnClickGoogle));
            // The caption is added by hand so that a parser can sit on it with two texts: position
            // 0 is the login text and position 1 the logout text. Swapping the two ids would turn
            // the caption round for whatever picks by position.
            auto* caption = AddLabel(button, "Caption", 280, 60, 26, 3, {});
            auto* parser = caption->gameObject()->AddComponent<TibLabelChangerParser>(
                std::vector<std::string>{"Option_Login", "Option_Logout"});
            // Both platforms' buttons are built and both pairs of fields are filled, whichever
            // case is shown later. The else branch stands for IOS, the one other name in the list;
            // a third platform would need a branch of its own or it would overwrite the IOS
            // fields.
            if (os == "AOS") {
                popup->_btnGoogle = button;
                popup->_lcpGoogle = parser;
            } else {
                popup->_btnApple = button;
                popup->_lcpApple = parser;
            }
        });
    AddButton(frame, "BtnCloudSave", "btn_yellow", 260, 80, {-140, -150, 0},
              On<P>(popup, &P::OnClickCloudDataSave), "Option_CloudSave");
    AddButton(frame, "BtnCloudLoad", "btn_yellow", 260, 80, {140, -150, 0},
              On<P>(popup, &P::OnClickCloudDataLoad), "Option_CloudLoad");
    // The "off" case is left empty on purpose: switching to it is what takes the notice away.
    popup->_swtLoginCheckForCloudSwitch =
        AddSwitch(frame, "CloudNotice", {"on", "off"}, [](GameObject* c, const std::string& name) {
            if (name == "on") AddLabel(c, "Notice", 560, 36, 22, 4, {0, -200, 0}, "Option_CloudSave_005");
        });
    // Both buttons stand in the same place with the same handler and caption, since the switch
    // shows one case at a time. They differ in name only, BtnFacebook and BtnTwitter.
    popup->_FanpageButtonSwitch =
        AddSwitch(frame, "Fanpage", {"Facebook", "Twitter"}, [&](GameObject* c, const std::string& name) {
            AddButton(c, "Btn" + name, "btn_purple", 260, 80, {-140, -270, 0},
                      On<P>(popup, &P::OnClickFanpage), "Option_Fanpage");
        });
    AddButton(frame, "BtnHelp", "btn_gray", 260, 80, {140, -270, 0}, On<P>(popup, &P::OnClickHelp),
              "Option_Help");
    AddButton(frame, "BtnInquire", "btn_gray", 260, 80, {-140, -370, 0}, On<P>(popup, &P::OnClickInquire),
              "Option_Inquire");
    AddButton(frame, "BtnTerm", "btn_gray", 260, 80, {140, -370, 0}, On<P>(popup, &P::OnClickTerm),
              "Option_Term");
    AddButton(frame, "BtnPolicy", "btn_gray", 260, 80, {-140, -460, 0}, On<P>(popup, &P::OnClickPolicy),
              "Option_Policy");
    AddButton(frame, "BtnReload", "btn_gray", 260, 80, {140, -460, 0}, On<P>(popup, &P::OnClickReload),
              "Option_Reload");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildProfile(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupProfile>(parent, PopupProfile::kTemplate, 680, 1000, &frame);
    using P = PopupProfile;
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 460, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -460, 0});
    AddButton(popup->_goTopUI.get(), "BtnClose", "btn_close", 70, 70, {290, -10, 0},
              On<UIPopup>(popup, &UIPopup::OnClickClose));
    popup->_sprCountry = AddSprite(frame, "Flag", "MatchFlag", "kr", 60, 40, 2, {-260, 380, 0}, false);
    popup->_lbUserName = AddLabel(frame, "UserName", 360, 50, 32, 2, {-40, 380, 0});
    popup->_goBtnChangeName = AddButton(frame, "BtnChangeName", "btn_info", 50, 50, {200, 380, 0},
                                        On<P>(popup, &P::OnClickChangeName));
    popup->_lbUserId = AddLabel(frame, "UserId", 560, 36, 22, 2, {0, 320, 0});
    AddSprite(frame, "IconTrophy", kCommon, "icon_trophy", 48, 48, 2, {-80, 250, 0}, false);
    popup->_lbCurrentElo = AddLabel(frame, "Trophy", 160, 44, 30, 2, {20, 250, 0});
    const char* records[] = {"Win", "Draw", "Lose"};
    // Holds the addresses of the popup's fields, so that the loop can fill them as it builds the
    // columns. The order has to match `records`: entry 0 is Win in both, and a mismatch would put
    // a count under the wrong caption.
    engine::Ref<gui::Label>* labels[] = {&popup->_lbWinCount, &popup->_lbDrawCount, &popup->_lbLoseCount};
    for (int i = 0; i < 3; ++i) {
        // The columns stand at x -200, 0 and 200. The record's name also completes the caption's
        // text id, as in PopupProfile_Win, so renaming an entry changes the text that is looked
        // up.
        auto* row = AddGroup(frame, records[i], {-200.0f + 200.0f * static_cast<float>(i), 170, 0});
        AddLabel(row, "Caption", 160, 36, 22, 2, {0, 24, 0}, std::string("PopupProfile_") + records[i]);
        *labels[i] = AddLabel(row, "Count", 160, 44, 30, 2, {0, -20, 0});
    }
    // The ten card tiles, two rows of five at four fifths of their size.
    auto* cards = AddGroup(frame, "Deck", {-250, 20, 0});
    // The scale applies to the grid's cells as well: 156 by 216 becomes 124.8 by 172.8 in the
    // frame. Five to a line put the fifth tile 4 x 124.8 = 499.2 to the right of the first, so
    // starting at -250 the row ends near 249 and lies centred.
    cards->transform().SetLocalScale({0.8f, 0.8f, 1});
    auto* grid = cards->AddComponent<gui::Grid>();
    grid->maxPerLine = 5;
    grid->cellWidth = 156;
    grid->cellHeight = 216;
    // Only the empty grid is made here; no tiles are added to it in this builder.
    popup->_gridDeckSlot = grid;
    popup->_goBtnRemove = AddButton(frame, "BtnRemove", "btn_red", 200, 80, {-150, -400, 0}, [] {});
    popup->_goBtnApply = AddButton(frame, "BtnApply", "btn_green", 200, 80, {150, -400, 0}, [] {});
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The field's figure of a collectible player's type.
const char* FigureOf(const std::string& type) {
    if (type == "Catcher") return "catcher_idle_00";
    if (type == "Pitcher") return "pitcher_idle_00";
    if (type == "Batter") return "hitter_idle_00";
    return "fielder_idle_00";
}

// Unlike the popups, the item gets no panel, frame or collider, and its root is never switched off
// while it is built. The component is therefore added before its switches exist.
GameObject* BuildCollectionItem(GameObject* parent) {
    auto* root = GameObject::Create("PlayerCollectionItem", parent);
    auto* item = root->AddComponent<PlayerCollectionItem>();
    // An owned place shows its player in the look of its type; a place not owned shows none of
    // them, only its state.
    item->_PlayerTypeSwitch = AddSwitch(
        root, "Type", {"Catcher", "Pitcher", "Batter", "Fielder"},
        [item](GameObject* c, const std::string& name) {
            AddSprite(c, "Shadow", "Field", "player_shadow", 44, 14, 1, {0, -26, 0}, false);
            auto* figure = AddSprite(c, "Player", "Field", FigureOf(name), 56, 84, 2, {0, 8, 0}, false);
            // The catcher's is the one drawn in front of the others.
            if (name == "Catcher") item->_Sprite = figure;
        });
    item->_PlayerTypeSwitch->SetCase("");
    item->_StatusSwitch = AddSwitch(
        root, "Status", {"Useable", "Buyable", "Buydisable"}, [](GameObject* c, const std::string& name) {
            // An owned place needs no plate or mark of its own, because the figure from the type
            // switch already fills it. The case still has to exist so that the status can be
            // switched to it.
            if (name == "Useable") return;
            // A place still to buy reads as the collection's; a locked one is a bare plate with
            // its lock, so no word lies under the lock.
            if (name == "Buyable") {
                AddSprite(c, "Place", kCommon, "icon_collection", 56, 56, 2, {}, false);
                AddSprite(c, "New", kCommon, "ribbon_new", 48, 22, 4, {0, 34, 0}, false);
            } else {
                // Reached for Buydisable, the one name left over. The plate is the same size as
                // the Buyable picture, so a place does not change size when its state does.
                AddSprite(c, "Place", kCommon, "collection_place", 56, 56, 2, {}, false);
                AddSprite(c, "Lock", kCommon, "icon_lock", 25, 30, 4, {}, false);
            }
        });
    return root;
}

GameObject* BuildCollectionBuy(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup =
        MakeRoot<PopupPlayerCollectionBuy>(parent, PopupPlayerCollectionBuy::kTemplate, 640, 900, &frame);
    using P = PopupPlayerCollectionBuy;
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 420, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -420, 0});
    AddButton(popup->_goTopUI.get(), "BtnClose", "btn_close", 70, 70, {270, -10, 0},
              On<UIPopup>(popup, &UIPopup::OnClickClose));
    auto* window = AddGroup(frame, "Window", {0, 120, 0});
    // The window has its own panel, one depth above the root's, so that the clipping applies to
    // the ground and the player but not to the name, the price or the buttons, which are outside
    // it.
    auto* clip = window->AddComponent<gui::Panel>();
    clip->SetDepth(2);
    clip->SetClipping(gui::Clipping::SoftClip);
    clip->SetBaseClipRegion({0, 0, 560, 420});
    // The ground is much larger than the window, 720 by 1280 against 560 by 420, and the window
    // cuts it. The positions set below run in steps of 40 from y -200 for place 0 to 160 for place
    // 9. Even moved by 200, the ground still reaches 640 - 200 = 440 from the middle, well past
    // the window's 210, so no bare edge comes into view.
    popup->_StadiumTexture = AddTexture(window, "Ground", "textures/ground_01", 720, 1280, 0);
    // Where each place stands on the ground, so that the window frames that player.
    for (int i = 0; i < 10; ++i)
        popup->_StadiumPositions[static_cast<std::size_t>(i)] = {0, -200.0f + 40.0f * static_cast<float>(i),
                                                                 0};
    // The player stands on the ground, in its window; the name below says who it is.
    popup->_PlayerTypeSwitch =
        AddSwitch(window, "Type", {"Catcher", "Pitcher", "Batter", "Fielder"},
                  [](GameObject* c, const std::string& name) {
                      // Shadow and figure are drawn at twice the size used in the collection item,
                      // 112 by 168 for the figure against 56 by 84 there. A change to one pair of
                      // sizes should be carried over to the other.
                      AddSprite(c, "Shadow", "Field", "player_shadow", 88, 28, 1, {0, -100, 0}, false);
                      AddSprite(c, "Player", "Field", FigureOf(name), 112, 168, 2, {0, -30, 0}, false);
                  });
    popup->_NameLabel = AddLabel(frame, "Name", 500, 50, 32, 3, {0, -200, 0});
    // The button has no caption; the trophy and the price label added to it take that place. As
    // children of the button they move and hide with it.
    auto* buy = AddButton(frame, "BtnBuy", "btn_green", 300, 100, {0, -330, 0}, On<P>(popup, &P::OnClickBuy));
    AddSprite(buy, "Trophy", kCommon, "icon_trophy", 44, 44, 4, {-80, 0, 0}, false);
    popup->_PriceLabel = AddLabel(buy, "Price", 160, 50, 30, 4, {30, 0, 0});
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildStage(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupStage>(parent, PopupStage::kTemplate, 680, 1100, &frame);
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 520, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -520, 0});
    AddButton(popup->_goTopUI.get(), "BtnClose", "btn_close", 70, 70, {290, -10, 0},
              On<UIPopup>(popup, &UIPopup::OnClickClose));
    // The list needs its own clipping panel so that rows scrolled past its 620 by 900 area are cut
    // off, while the frame and the close button stay whole.
    auto* list = AddGroup(frame, "List");
    auto* panel = list->AddComponent<gui::Panel>();
    panel->SetDepth(2);
    panel->SetClipping(gui::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 620, 900});
    auto* scroll = list->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    popup->_scrollView = scroll;
    // The clip area reaches 450 above the middle, so the first row starts 10 below its upper edge.
    auto* table = AddGroup(list, "Table", {0, 440, 0});
    // Each row hangs below its origin, so that the table stacks it under the one before.
    for (int i = 0; i < 5; ++i) {
        auto* row = AddGroup(table, "Row" + std::to_string(i));
        row->AddComponent<TibTableRow>(10);
        // The plate is 140 high and centred at -70, so it reaches from the row's origin at 0 down
        // to -140.
        auto* bg = AddSprite(row, "Bg", kCommon, "list_row", 600, 140, 1, {0, -70, 0});
        // Row 0 gives Stadium_Name_001 and row 4 gives Stadium_Name_005. The two zeros are fixed
        // text, so this holds for up to nine rows; a tenth would ask for Stadium_Name_0010.
        AddLabel(bg->gameObject(), "Stadium", 560, 50, 28, 2, {}, "Stadium_Name_00" + std::to_string(i + 1))
            ->SetColor(kInk);
    }
    // Added once all five rows hang under it, and before the popup is activated.
    popup->_tibTable = table->AddComponent<TibTable>();
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildSetting(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupSetting>(parent, PopupSetting::kTemplate, 520, 360, &frame);
    using P = PopupSetting;
    // The label is 160 wide and ends 80 from the middle, while the plus and minus buttons begin at
    // 120, so even a full-width time stays clear of them.
    popup->_lbTime = AddLabel(frame, "Time", 160, 70, 44, 2, {0, 40, 0});
    AddButton(frame, "BtnMinus", "btn_minus", 80, 80, {-160, 40, 0}, On<P>(popup, &P::OnClickTimerMinus));
    AddButton(frame, "BtnPlus", "btn_plus", 80, 80, {160, 40, 0}, On<P>(popup, &P::OnClickTimerPlus));
    // OK only closes the popup. Nothing is confirmed here, so the time has to be changed by the
    // plus and minus handlers themselves.
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {0, -110, 0}, On<UIPopup>(popup, &UIPopup::OnClickClose),
              "PopupCommon_OK");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// There is no close button: OnClickOK is the one handler bound here. The date and the description
// are made without a text id, since the popup supplies their words.
GameObject* BuildMaintenance(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup =
        MakeRoot<PopupServerMaintenance>(parent, PopupServerMaintenance::kTemplate, 620, 520, &frame);
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 240, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -240, 0});
    popup->_lbDate = AddLabel(frame, "Date", 560, 50, 30, 2, {0, 160, 0});
    popup->_lbDescr = AddLabel(frame, "Descr", 560, 220, 26, 2, {0, 10, 0});
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {0, -180, 0},
              On<PopupServerMaintenance>(popup, &PopupServerMaintenance::OnClickOK), "PopupCommon_OK");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildUpdateInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupUpdateInfo>(parent, PopupUpdateInfo::kTemplate, 600, 460, &frame);
    using P = PopupUpdateInfo;
    popup->_lbDescr = AddLabel(frame, "Descr", 540, 240, 26, 2, {0, 50, 0});
    // Cancel has a handler of its own and not the general OnClickClose, so the popup can tell a
    // refusal from an ordinary closing.
    AddButton(frame, "BtnCancel", "btn_gray", 220, 90, {-130, -150, 0}, On<P>(popup, &P::OnClickCancel),
              "PopupCommon_Cancel");
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {130, -150, 0}, On<P>(popup, &P::OnClickOK),
              "PopupCommon_OK");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The first registration of a name wins. A template registered earlier elsewhere is kept, and
// running the whole registration twice does not replace a builder.
void Register(const char* name, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(builder));
}

}  // namespace

void RegisterLobbyPopupTemplates() {
    Register(PopupLanguages::kTemplate, BuildLanguages);
    Register(PopupChangeName::kTemplate, BuildChangeName);
    Register(PopupOption::kTemplate, BuildOption);
    Register(PopupProfile::kTemplate, BuildProfile);
    // The item is registered by a literal name, which whoever creates it has to spell the same
    // way; the popups share theirs through kTemplate.
    Register("PlayerCollectionItem", BuildCollectionItem);
    Register(PopupPlayerCollectionBuy::kTemplate, BuildCollectionBuy);
    Register(PopupStage::kTemplate, BuildStage);
    Register(PopupSetting::kTemplate, BuildSetting);
    Register(PopupServerMaintenance::kTemplate, BuildMaintenance);
    Register(PopupUpdateInfo::kTemplate, BuildUpdateInfo);
    // The test panel brings its own registration and does not pass through Register here.
    PopupTestPanel::RegisterTemplate();
}
