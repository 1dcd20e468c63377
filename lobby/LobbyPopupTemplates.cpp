#include "lobby/LobbyPopupTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Toggle.h"
#include "lobby/LobbyShellWidgets.h"
#include "lobby/PopupChangeName.h"
#include "lobby/PopupLanguages.h"

using engine::GameObject;
using namespace shellui;

namespace {

// A popup's root, built inactive, with its panel and a frame that keeps taps off the background.
template <class P>
P* MakeRoot(GameObject* parent, const char* name, int w, int h, GameObject** frame) {
    auto* root = GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    auto* bg = AddSprite(root, "Frame", kCommon, "popup_bg", w, h, 0, {});
    bg->gameObject()->AddComponent<gui::BoxCollider>();
    bg->SetAutoResizeBoxCollider(true);
    bg->ResizeCollider();
    *frame = bg->gameObject();
    return root->AddComponent<P>();
}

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
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, 300, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -300, 0});
    // Each language in its own writing.
    const char* names[] = {"English", "Espa\u00f1ol", "\ud55c\uad6d\uc5b4", "\u7e41\u9ad4\u4e2d\u6587",
                           "\u65e5\u672c\u8a9e"};
    for (int i = 0; i < 5; ++i) {
        const float y = 200.0f - 90.0f * static_cast<float>(i);
        auto* row = AddSprite(frame, std::string("Lang") + std::to_string(i), kCommon, "list_row", 460, 76, 1,
                              {0, y, 0});
        auto* check = AddSprite(row->gameObject(), "Check", kCommon, "radio_on", 40, 40, 3, {-190, 0, 0}, false);
        AddSprite(row->gameObject(), "Radio", kCommon, "radio_off", 40, 40, 2, {-190, 0, 0}, false);
        auto* label = AddLabel(row->gameObject(), "Name", 320, 60, 30, 3, {30, 0, 0});
        label->SetText(names[i]);
        row->gameObject()->AddComponent<gui::BoxCollider>();
        row->SetAutoResizeBoxCollider(true);
        row->ResizeCollider();
        auto* toggle = row->gameObject()->AddComponent<gui::Toggle>();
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
    input->label = AddLabel(box->gameObject(), "Text", 440, 60, 30, 2, {});
    popup->_inputNickname = input;
    AddButton(frame, "BtnCancel", "btn_gray", 220, 90, {-130, -120, 0},
              On<PopupChangeName>(popup, &PopupChangeName::OnClickClose), "PopupCommon_Cancel");
    AddButton(frame, "BtnOK", "btn_blue", 220, 90, {130, -120, 0},
              On<PopupChangeName>(popup, &PopupChangeName::OnClickConfirm), "PopupCommon_OK");
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

void Register(const char* name, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(builder));
}

}  // namespace

void RegisterLobbyPopupTemplates() {
    Register(PopupLanguages::kTemplate, BuildLanguages);
    Register(PopupChangeName::kTemplate, BuildChangeName);
}
