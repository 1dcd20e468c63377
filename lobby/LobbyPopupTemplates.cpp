/*
 * Builds the popups for language choice, name change and options in code, and registers a builder
 * for each under its popup's template name. The builders share one start, an inactive root with a
 * frame, then add their widgets, store those the popup needs later in its own fields, and switch
 * the root on as the last step. They hold layout and wiring only: each press or change goes
 * through a callback made by On to a method of the popup class.
 */
#include "lobby/LobbyPopupTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Toggle.h"
#include "lobby/LobbyShellWidgets.h"
#include "lobby/PopupChangeName.h"
#include "lobby/PopupLanguages.h"
#include "lobby/PopupOption.h"
#include "ui/TibColorChanger.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using namespace shellui;

namespace {

// A popup's root, built inactive, with its panel and a frame that keeps taps off the background.
template <class P>
P* MakeRoot(GameObject* parent, const char* name, int w, int h, GameObject** frame) {
    auto* root = GameObject::Create(name, parent);
    // The root stays off until the builder has filled the popup's fields, so the popup does not
    // become active with them still empty.
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    auto* bg = AddSprite(root, "Frame", kCommon, "popup_bg", w, h, 0, {});
    // The collider is added before auto-resize is switched on and ResizeCollider is called, so
    // there is one to fit to the sprite. The language rows, the input box and the switches below
    // keep the same order.
    bg->gameObject()->AddComponent<gui::BoxCollider>();
    bg->SetAutoResizeBoxCollider(true);
    bg->ResizeCollider();
    *frame = bg->gameObject();
    return root->AddComponent<P>();
}

// Turns a popup method into a callback. The callback keeps an engine::Ref and looks the popup up
// at each call, so once the reference is empty a press does nothing. Callers write P out because
// deducing it from both arguments would clash for a method inherited from a base class.
template <class P>
std::function<void()> On(P* popup, void (P::*f)()) {
    engine::Ref<P> self(popup);
    return [self, f] {
        if (auto* p = self.get()) (p->*f)();
    };
}

// Appends one toggle per row to _listToggleLang in the order of the names array, so index 0 is
// English and index 4 Japanese. Reordering the array changes which language an index stands for.
GameObject* BuildLanguages(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupLanguages>(parent, PopupLanguages::kTemplate, 560, 720, &frame);
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 300, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -300, 0});
    // Each language in its own writing.
    const char* names[] = {"English", "Espa\u00f1ol", "\ud55c\uad6d\uc5b4", "\u7e41\u9ad4\u4e2d\u6587",
                           "\u65e5\u672c\u8a9e"};
    for (int i = 0; i < 5; ++i) {
        // Rows step down by 90 from 200: i = 0 gives 200 and i = 4 gives -160. With a row height
        // of 76, that leaves 14 units between neighbours.
        const float y = 200.0f - 90.0f * static_cast<float>(i);
        auto* row = AddSprite(frame, std::string("Lang") + std::to_string(i), kCommon, "list_row", 460, 76, 1,
                              {0, y, 0});
        // radio_on at depth 3 lies exactly over radio_off at depth 2, so only this upper sprite
        // has to change with the toggle's state.
        auto* check = AddSprite(row->gameObject(), "Check", kCommon, "radio_on", 40, 40, 3, {-190, 0, 0}, false);
        AddSprite(row->gameObject(), "Radio", kCommon, "radio_off", 40, 40, 2, {-190, 0, 0}, false);
        auto* label = AddLabel(row->gameObject(), "Name", 320, 60, 30, 3, {30, 0, 0});
        label->SetText(names[i]);
        row->gameObject()->AddComponent<gui::BoxCollider>();
        row->SetAutoResizeBoxCollider(true);
        row->ResizeCollider();
        auto* toggle = row->gameObject()->AddComponent<gui::Toggle>();
        // All rows carry the same group number, which ties them together as one choice.
        toggle->group = 7;
        toggle->activeSprite = check;
        popup->_listToggleLang.emplace_back(toggle);
    }
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {0, -280, 0}, On<PopupLanguages>(popup, &PopupLanguages::OnClickClose),
              "PopupCommon_OK");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildChangeName(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupChangeName>(parent, PopupChangeName::kTemplate, 600, 420, &frame);
    auto* box = AddSprite(frame, "Input", kCommon, "input_bg", 480, 80, 1, {0, 60, 0});
    box->gameObject()->AddComponent<gui::BoxCollider>();
    box->SetAutoResizeBoxCollider(true);
    box->ResizeCollider();
    auto* input = box->gameObject()->AddComponent<gui::InputField>();
    // The popup keeps the input field alone, so this label is reached through the field.
    input->label = AddLabel(box->gameObject(), "Text", 440, 60, 30, 2, {});
    popup->_inputNickname = input;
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
    auto* bg = AddSprite(row, "Switch", kCommon, "toggle_off", 110, 56, 2, {180, 0, 0}, false);
    auto* on = AddSprite(bg->gameObject(), "On", kCommon, "toggle_on", 110, 56, 3, {}, false);
    bg->gameObject()->AddComponent<gui::BoxCollider>();
    bg->SetAutoResizeBoxCollider(true);
    bg->ResizeCollider();
    // Toggle and button share one object and its collider. The toggle reports a change of state
    // through onChange and the button a press through onClick, so one tap can reach both handlers.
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
    // The position is relative to TopUI: 540 - 10 puts the button at 530 in the frame, and it
    // moves along when TopUI is moved.
    AddButton(popup->_goTopUI.get(), "BtnClose", "btn_close", 70, 70, {290, -10, 0}, On<UIPopup>(popup, &UIPopup::OnClickClose));
    popup->_lbId = AddLabel(frame, "Id", 560, 40, 24, 2, {0, 470, 0});
    popup->_lbBuildNum = AddLabel(frame, "BuildNum", 200, 36, 22, 2, {220, -500, 0});
    // The switch rows stand 80 apart, from 380 down to 140. Another one at 60 would run into the
    // language button, which covers 10 to 90.
    popup->_toggleMusic = AddSwitchRow(frame, "Music", "Option_Music", 380, On<P>(popup, &P::OnClickMusic),
                                       On<P>(popup, &P::OnToggleMusicChanged));
    popup->_toggleSound = AddSwitchRow(frame, "Sound", "Option_Sound", 300, On<P>(popup, &P::OnClickSound),
                                       On<P>(popup, &P::OnToggleSoundChanged));
    popup->_toggleNoti = AddSwitchRow(frame, "Noti", "Option_Noti", 220, On<P>(popup, &P::OnClickNotice),
                                      On<P>(popup, &P::OnToggleNotiChanged));
    popup->_toggleVib = AddSwitchRow(frame, "Vib", "Option_Vibration", 140, On<P>(popup, &P::OnClickVib),
                                     On<P>(popup, &P::OnToggleVibChanged));
    auto* lang = AddButton(frame, "BtnLanguage", "btn_blue", 300, 80, {0, 50, 0}, On<P>(popup, &P::OnClickLanguage));
    // The button is made without a caption id; its text is a separate label, so the popup can set
    // it at run time.
    popup->_lbLang = AddLabel(lang, "Label", 280, 60, 26, 3, {});

    // The lambda captures the local popup variable by reference, so AddSwitch has to call it
    // before BuildOption returns; keeping it for later would leave a dangling reference.
    popup->_swtOSLoginBtnSwitch = AddSwitch(frame, "OSLogin", {"AOS", "IOS"}, [&](GameObject* c, const std::string& os) {
        auto* button = AddButton(c, "BtnLogin", "btn_green", 300, 80, {0, -50, 0}, On<P>(popup, &P::OnClickGoogle));
        auto* caption = AddLabel(button, "Caption", 280, 60, 26, 3, {});
        // The order of the two ids matters, since a label changer is driven by index.
        auto* parser = caption->gameObject()->AddComponent<TibLabelChangerParser>(
            std::vector<std::string>{"Option_Login", "Option_Logout"});
        // Each case fills its own pair of fields, so the popup can reach both buttons whichever
        // case is showing.
        if (os == "AOS") {
            popup->_btnGoogle = button;
            popup->_lcpGoogle = parser;
        } else {
            popup->_btnApple = button;
            popup->_lcpApple = parser;
        }
    });
    AddButton(frame, "BtnCloudSave", "btn_yellow", 260, 80, {-140, -150, 0}, On<P>(popup, &P::OnClickCloudDataSave),
              "Option_CloudSave");
    AddButton(frame, "BtnCloudLoad", "btn_yellow", 260, 80, {140, -150, 0}, On<P>(popup, &P::OnClickCloudDataLoad),
              "Option_CloudLoad");
    popup->_swtLoginCheckForCloudSwitch =
        AddSwitch(frame, "CloudNotice", {"on", "off"}, [](GameObject* c, const std::string& name) {
            // The "off" case stays an empty object, so choosing it simply shows no notice.
            if (name == "on") AddLabel(c, "Notice", 560, 36, 22, 4, {0, -200, 0}, "Option_CloudSave_005");
        });
    // Both cases put a button in the same place with the same handler and caption, so
    // OnClickFanpage is not told which one was pressed and has to find out itself.
    popup->_FanpageButtonSwitch =
        AddSwitch(frame, "Fanpage", {"Facebook", "Twitter"}, [&](GameObject* c, const std::string& name) {
            AddButton(c, "Btn" + name, "btn_purple", 260, 80, {-140, -270, 0}, On<P>(popup, &P::OnClickFanpage),
                      "Option_Fanpage");
        });
    AddButton(frame, "BtnHelp", "btn_gray", 260, 80, {140, -270, 0}, On<P>(popup, &P::OnClickHelp), "Option_Help");
    AddButton(frame, "BtnInquire", "btn_gray", 260, 80, {-140, -370, 0}, On<P>(popup, &P::OnClickInquire),
              "Option_Inquire");
    AddButton(frame, "BtnTerm", "btn_gray", 260, 80, {140, -370, 0}, On<P>(popup, &P::OnClickTerm), "Option_Term");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// A name that is already registered keeps its builder, so registering a second time changes
// nothing and the first builder wins.
void Register(const char* name, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(builder));
}

}  // namespace

void RegisterLobbyPopupTemplates() {
    Register(PopupLanguages::kTemplate, BuildLanguages);
    Register(PopupChangeName::kTemplate, BuildChangeName);
    Register(PopupOption::kTemplate, BuildOption);
}
