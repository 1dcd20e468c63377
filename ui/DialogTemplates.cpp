/*
 * Builds the generic popups in code and registers each builder under its popup's kTemplate name.
 * Registration only hands over the functions; a dialog is built when its builder is called with a
 * parent. Each builder takes the same path: MakeRoot creates the popup and its frame, the text
 * parts are added and stored in the popup's fields, the buttons are wired to its click handlers,
 * and the object is switched on last and returned. The fields are thus set before that final
 * SetActive.
 */
#include "ui/DialogTemplates.h"

#include <functional>
#include <string>

#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "ui/IndicatorTemplate.h"
#include "ui/PlaceholderAdTemplates.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupCommonHeaderAlert.h"
#include "ui/PopupError.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSwitch.h"

using engine::GameObject;

namespace {

constexpr const char* kAtlas = "Common";
constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = 420;
constexpr int kMessageWidth = 520;
constexpr int kMessageHeight = 220;
constexpr int kMessageSize = 32;
constexpr int kCaptionSize = 30;
// With widgets centred on their positions, a message at y 50 ends at 50 - 110 = -60 and a 90-high
// button starts at -130 + 45 = -85, which leaves 25 units between them. A change to one of these
// sizes uses up that gap.
constexpr float kButtonsY = -130;

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* sprite, int w, int h,
                       int depth, engine::Vector3 position) {
    return uiparts::AddSprite(parent, name, kAtlas, sprite, w, h, depth, position);
}

using uiparts::AddLabel;

// A button: its sprite takes the taps, its caption is a string-table id.
GameObject* AddButton(GameObject* parent, const std::string& name, const char* sprite, const char* captionId,
                      engine::Vector3 position, std::function<void()> onClick) {
    // The caption is a child called "Label", one depth above the button sprite (3 over 2).
    // BuildHeaderAlert finds it by that name.
    auto* s = uiparts::AddButton(parent, name, kAtlas, sprite, position, std::move(onClick), 220, 90, 2);
    uiparts::AddText(s->gameObject(), "Label", captionId, 200, 70, kCaptionSize, 3, {});
    return s->gameObject();
}

template <class P>
P* MakeRoot(GameObject* parent, const char* name, GameObject** frameOut) {
    // The four popups share one frame size. The frame comes back through frameOut, and the
    // builders hang labels and buttons on it rather than on the popup's own object.
    return uiparts::MakePopupRoot<P>(parent, name, kFrameWidth, kFrameHeight, frameOut);
}

// The message label, filled from the string table by id.
TibLabelParser* AddMessage(GameObject* frame) {
    auto* label = AddLabel(frame, "Content", kMessageWidth, kMessageHeight, kMessageSize, 1, {0, 50, 0});
    return label->gameObject()->AddComponent<TibLabelParser>();
}

GameObject* BuildAlert(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupCommonAlert>(parent, PopupCommonAlert::kTemplate, &frame);
    popup->_lpContent = AddMessage(frame);
    // The handler holds a Ref and asks it again at each tap, so a tap that comes after the popup
    // has gone does nothing.
    engine::Ref<PopupCommonAlert> self(popup);
    AddButton(frame, "BtnOK", "btn_blue", TextId("PopupCommon_OK"), {0, kButtonsY, 0}, [self] {
        if (auto* p = self.get()) p->OnClickedOK();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildConfirm(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupCommonConfirm>(parent, PopupCommonConfirm::kTemplate, &frame);
    popup->_lpContent = AddMessage(frame);
    engine::Ref<PopupCommonConfirm> self(popup);
    // At -130 and 130 the buttons are 260 apart; with a width of 220 that leaves 40 between them.
    AddButton(frame, "BtnCancel", "btn_gray", TextId("PopupCommon_Cancel"), {-130, kButtonsY, 0}, [self] {
        if (auto* p = self.get()) p->OnClickedCancel();
    });
    AddButton(frame, "BtnOK", "btn_blue", TextId("PopupCommon_OK"), {130, kButtonsY, 0}, [self] {
        if (auto* p = self.get()) p->OnClickedOK();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildHeaderAlert(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupCommonHeaderAlert>(parent, PopupCommonHeaderAlert::kTemplate, &frame);
    // Half the frame height is 210, the top edge measured from the frame's centre, so the title
    // bar straddles the border.
    auto* titleBar = AddSprite(frame, "Title", "popup_title", 360, 72, 1, {0, kFrameHeight / 2.0f, 0});
    auto* title = AddLabel(titleBar->gameObject(), "TitleLabel", 330, 60, kCaptionSize, 3, {});
    // The shadow is a child of the title, so it moves along with it, and depth 2 keeps it above
    // the bar (1) and below the title (3).
    auto* titleShadow = AddLabel(title->gameObject(), "Shadow", 330, 60, kCaptionSize, 2, {2, -2, 0});
    titleShadow->SetColor({0, 0, 0, 0.5f});
    titleShadow->gameObject()->AddComponent<TibShadowLabel>();
    popup->_lpTitle = title->gameObject()->AddComponent<TibLabelParser>();

    auto* body = GameObject::Create("Body", frame);
    body->transform().SetLocalPosition({0, 40, 0});
    auto* textCase = GameObject::Create("Text", body);
    textCase->AddComponent<TibCase>("Text");
    AddLabel(textCase, "Content", kMessageWidth, kMessageHeight, kMessageSize, 1, {})
        ->gameObject()
        ->AddComponent<TibLabelParser>();
    // The popup is given the switch on Body, not the label, which sits one level further down
    // inside the "Text" case.
    popup->_swContent = body->AddComponent<TibSwitch>();

    engine::Ref<PopupCommonHeaderAlert> self(popup);
    GameObject* button = AddButton(frame, "BtnOK", "btn_blue", "", {0, kButtonsY, 0}, [self] {
        if (auto* p = self.get()) p->OnClickedOK();
    });
    auto* caption = button->FindChild("Label");
    auto* captionShadow = AddLabel(caption, "Shadow", 200, 70, kCaptionSize, 2, {2, -2, 0});
    captionShadow->SetColor({0, 0, 0, 0.5f});
    captionShadow->gameObject()->AddComponent<TibShadowLabel>();
    popup->_lpBtnLabel = caption->GetComponent<TibLabelParser>();
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildError(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakeRoot<PopupError>(parent, PopupError::kTemplate, &frame);
    // This popup keeps the label itself; no TibLabelParser is added to it here, unlike in the
    // other three.
    popup->_lbContent =
        AddLabel(frame, "Content", kMessageWidth, kMessageHeight, kMessageSize, 1, {0, 50, 0});
    engine::Ref<PopupError> self(popup);
    AddButton(frame, "BtnOK", "btn_blue", TextId("PopupCommon_OK"), {0, kButtonsY, 0}, [self] {
        if (auto* p = self.get()) p->OnClickOK();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

}  // namespace

void RegisterDialogTemplates() {
    engine::Templates::Register(PopupCommonAlert::kTemplate, BuildAlert);
    engine::Templates::Register(PopupCommonConfirm::kTemplate, BuildConfirm);
    engine::Templates::Register(PopupCommonHeaderAlert::kTemplate, BuildHeaderAlert);
    engine::Templates::Register(PopupError::kTemplate, BuildError);
    RegisterIndicatorTemplate();
    RegisterPlaceholderAdTemplates();
}
