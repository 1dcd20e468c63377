/*
 * Builds the title screen and two of its popups in code. RegisterTitleTemplates pairs each popup's
 * template name with its builder; BuildTitle makes the screen with its background, logo, login and
 * loading panels, then the object that runs the title sequence. The builders put the parts
 * together first and switch the finished object on last. Tap handlers hold an engine::Ref and test
 * it when they run, so one that outlives its target does nothing.
 */
#include "lobby/title/TitleScene.h"

#include <functional>
#include <string>

#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Toggle.h"
#include "lobby/title/LoginScript.h"
#include "lobby/title/PopupTerms.h"
#include "lobby/title/PopupUpdateAlert.h"
#include "lobby/title/TitleSceneManager.h"
#include "lobby/title/UITitle.h"
#include "ui/TemplateParts.h"
#include "ui/TibLabelParser.h"

using engine::GameObject;

namespace {

constexpr const char* kAtlas = "Common";

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* sprite, int w, int h,
                       int depth, engine::Vector3 position) {
    return uiparts::AddSprite(parent, name, kAtlas, sprite, w, h, depth, position);
}

using uiparts::AddText;
using uiparts::MakePopupRoot;

// The caption is 20 narrower than its button, so a width of 360 leaves 340 for the text. The
// height is fixed at 80, and the login panel's spacing counts on it.
GameObject* AddButton(GameObject* parent, const std::string& name, const char* sprite, const char* captionId,
                      int w, engine::Vector3 position, std::function<void()> onClick) {
    auto* s = uiparts::AddButton(parent, name, kAtlas, sprite, position, std::move(onClick), w, 80, 2);
    AddText(s->gameObject(), "Label", captionId, w - 20, 60, 28, 3, {});
    return s->gameObject();
}

// A consent line: a check box (the toggle), its caption and a button that opens the page.
gui::Toggle* AddConsent(GameObject* frame, const std::string& name, const char* captionId, float y,
                        std::function<void()> onView) {
    auto* box = AddSprite(frame, name, "check_off", 56, 56, 2, {-230, y, 0});
    uiparts::MakeCollider(box);
    // The mark is a child of the box, one depth above it, and the toggle takes it as its
    // activeSprite.
    auto* check = AddSprite(box->gameObject(), "Check", "check_on", 56, 56, 3, {});
    auto* toggle = box->gameObject()->AddComponent<gui::Toggle>();
    toggle->activeSprite = check;
    // Measured from their centres, the box covers -258 to -202, the caption -170 to 130 and the
    // view button 150 to 270, so a caption more than 40 wider would run into the button.
    auto* caption = AddText(frame, name + "Caption", captionId, 300, 56, 26, 2, {-20, y, 0});
    caption->SetAlignment(gui::Label::Alignment::Left);
    AddButton(frame, name + "View", "btn_gray", TextId("PopupTerms_View"), 120, {210, y, 0},
              std::move(onView));
    return toggle;
}

GameObject* BuildTerms(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakePopupRoot<PopupTerms>(parent, PopupTerms::kTemplate, 640, 460, &frame);
    AddText(frame, "Title", TextId("PopupTerms_Title"), 560, 60, 34, 1, {0, 170, 0});
    AddText(frame, "Content", TextId("PopupTerms_Content"), 560, 120, 26, 1, {0, 80, 0});
    engine::Ref<PopupTerms> self(popup);
    // One handler serves both toggles: it need not know which one changed, since CheckToggles
    // reads both.
    auto check = [self] {
        if (auto* p = self.get()) p->CheckToggles();
    };
    popup->_toggleTerms = AddConsent(frame, "ToggleTerms", TextId("PopupTerms_Terms"), -40, [self] {
        if (auto* p = self.get()) p->OnClickTerm();
    });
    popup->_togglePolicy = AddConsent(frame, "TogglePolicy", TextId("PopupTerms_Policy"), -130, [self] {
        if (auto* p = self.get()) p->OnClickPolicy();
    });
    // Added after both fields are set, so CheckToggles has two toggles to read from the first
    // change on.
    popup->_toggleTerms->onChange.Add(check);
    popup->_togglePolicy->onChange.Add(check);
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildUpdateAlert(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = MakePopupRoot<PopupUpdateAlert>(parent, PopupUpdateAlert::kTemplate, 600, 420, &frame);
    AddText(frame, "Title", TextId("PopupUpdateAlert_Title"), 520, 60, 34, 1, {0, 140, 0});
    AddText(frame, "Content", TextId("PopupUpdateAlert_Content"), 520, 160, 28, 1, {0, 30, 0});
    engine::Ref<PopupUpdateAlert> self(popup);
    AddButton(frame, "BtnOK", "btn_blue", TextId("PopupUpdateAlert_OK"), 240, {0, -130, 0}, [self] {
        if (auto* p = self.get()) p->OnClickedOK();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

}  // namespace

void RegisterTitleTemplates() {
    // The names are the ones the popups' Create hands to PopupManager, so a name must stay paired
    // with its own builder.
    engine::Templates::Register(PopupTerms::kTemplate, BuildTerms);
    engine::Templates::Register(PopupUpdateAlert::kTemplate, BuildUpdateAlert);
}

void BuildTitle(GameObject* uiRoot) {
    auto* screen = GameObject::Create("UITitle", uiRoot);
    screen->AddComponent<gui::Panel>();
    auto* background = GameObject::Create("Background", screen)->AddComponent<gui::Texture>();
    // A missing background is logged and the build goes on; a missing logo just skips its resize.
    if (!background->SetTexture("textures/bg_title"))
        engine::Log::Warning("missing texture textures/bg_title");
    background->MakePixelPerfect();
    auto* logo = GameObject::Create("Logo", screen);
    logo->transform().SetLocalPosition({0, 260, 0});
    auto* logoTexture = logo->AddComponent<gui::Texture>();
    if (logoTexture->SetTexture("textures/title_logo")) logoTexture->MakePixelPerfect();
    logoTexture->SetDepth(1);

    // The login panel: three sign-in buttons (the title shows the loading panel instead).
    auto* login = GameObject::Create("Login", screen);
    auto* script = login->AddComponent<LoginScript>();
    engine::Ref<LoginScript> loginRef(script);
    const struct {
        const char* name;
        const char* caption;
        void (LoginScript::*click)();
    } buttons[] = {{"BtnGoogle", TextId("UITitle_Login_Google"), &LoginScript::OnClickGoogle},
                   {"BtnFacebook", TextId("UITitle_Login_Facebook"), &LoginScript::OnClickFacebook},
                   {"BtnGuest", TextId("UITitle_Login_Guest"), &LoginScript::OnClickAnonymous}};
    // Three buttons 80 high at steps of 100 stand at -200, -300 and -400, with 20 between them.
    float y = -200;
    for (const auto& b : buttons) {
        // Copied out of the row because the handler outlives this function's local array.
        auto click = b.click;
        AddButton(login, b.name, "btn_blue", b.caption, 360, {0, y, 0}, [loginRef, click] {
            if (auto* s = loginRef.get()) (s->*click)();
        });
        y -= 100;
    }

    auto* loading = GameObject::Create("Loading", screen);
    AddText(loading, "LoadingText", TextId("UITitle_Loading"), 500, 60, 30, 2, {0, -380, 0});

    // The panels are wired before the screen wakes: it shows the loading panel at once.
    screen->SetActive(false);
    auto* title = screen->AddComponent<UITitle>();
    title->_goLogin = login;
    title->_goLoading = loading;
    // Waking runs UITitle::Awake, and its ShowLogin(false) hides the login panel. With the two
    // references still empty it would skip both panels and leave the login buttons on view.
    screen->SetActive(true);

    // Created without a parent, apart from the screen; its Start begins the version check.
    GameObject::Create("TitleSceneManager")->AddComponent<TitleSceneManager>();
}
