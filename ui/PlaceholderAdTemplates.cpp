/*
 * Builds the object trees of the full-screen ad and the banner in code and registers each builder
 * under its template name. The small helpers make the sprites, shades, labels and colliders;
 * BuildAd and BuildBanner put them together and set the panel depths that the presenter defines.
 * BuildAd also fills the view's references, through which the view later changes the caption, the
 * countdown and the close button.
 */
#include "ui/PlaceholderAdTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Anchor.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "ui/PlaceholderAdPresenter.h"
#include "ui/PlaceholderAdView.h"
#include "ui/TibLabelParser.h"

using engine::GameObject;

namespace {

constexpr const char* kAtlas = "Common";
constexpr int kCover = 4096;  // wider and taller than any screen in UI units
constexpr int kBannerHeight = 90;

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* sprite, int w, int h, int depth) {
    auto* s = GameObject::Create(name, parent)->AddComponent<gui::Sprite>();
    s->SetAtlas(kAtlas);
    s->SetSpriteName(sprite);
    // Sliced drawing stretches the middle of the image and keeps its corners, so one small image
    // serves for any size.
    s->SetType(gui::BasicSprite::Type::Sliced);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

// A black sprite at `alpha`: the atlas's white under a black gradient.
gui::Sprite* AddShade(GameObject* parent, const std::string& name, int w, int h, int depth, float alpha) {
    auto* s = AddSprite(parent, name, "white", w, h, depth);
    s->SetApplyGradient(true);
    // Both ends are black, which makes the gradient one flat colour; the opacity comes from the
    // sprite's own colour below.
    s->SetGradient(engine::Color::Black(), engine::Color::Black());
    s->SetColor({1, 1, 1, alpha});
    return s;
}

gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     engine::Vector3 position) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    auto* label = go->AddComponent<gui::Label>();
    // Text too long for the w by h box is made smaller instead of running over its edge, which
    // matters for captions that change with the language.
    label->SetOverflow(gui::Label::Overflow::ShrinkContent);
    label->SetAlignment(gui::Label::Alignment::Center);
    label->SetDimensions(w, h);
    label->SetFontSize(size);
    label->SetDepth(depth);
    label->SetColor(engine::Color::White());
    return label;
}

void AddCollider(gui::Sprite* s) {
    s->gameObject()->AddComponent<gui::BoxCollider>();
    s->SetAutoResizeBoxCollider(true);
    // Fits the collider to the size the sprite has now; the automatic resize above covers later
    // changes.
    s->ResizeCollider();
}

GameObject* BuildAd(GameObject* parent) {
    auto* root = GameObject::Create(PlaceholderAdView::kTemplate, parent);
    // Kept inactive while the tree is put together, so the view does not start running before its
    // references are filled in.
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(PlaceholderAdPresenter::kAdDepth);
    // The backdrop dims the game and swallows every tap that misses the close button.
    AddCollider(AddShade(root, "Backdrop", kCover, kCover, 0, 0.85f));
    auto* view = root->AddComponent<PlaceholderAdView>();

    // Depths rise from back to front: backdrop 0, card 1, its texts 2, close button 3 and the
    // button's label 4.
    auto* card = AddSprite(root, "Card", "popup_bg", 600, 520, 1);
    // The parser gets no id here, because the caption depends on the kind of ad and is set in the
    // view's Begin.
    view->_lpCaption = AddLabel(card->gameObject(), "Caption", 540, 120, 40, 2, {0, 120, 0})
                           ->gameObject()
                           ->AddComponent<TibLabelParser>();
    view->_lbCountdown = AddLabel(card->gameObject(), "Countdown", 540, 120, 64, 2, {0, -60, 0});
    // The countdown's format sits on a label-less object, so a language refresh leaves the
    // number alone.
    view->_lpCountdown =
        GameObject::Create("CountdownFormat", card->gameObject())->AddComponent<TibLabelParser>("UIAd_Countdown");

    auto* corner = GameObject::Create("CloseAnchor", root);
    auto* anchor = corner->AddComponent<gui::Anchor>();
    anchor->side = gui::Anchor::Side::TopRight;
    anchor->useSafeArea = true;
    // Moves the button in from the corner by more than half its size, 110 against 90 across and 70
    // against 40 down, so all of it stays on screen.
    anchor->pixelOffset = {-110, -70};
    // The anchor keeps placing the button, so it follows a change of screen size or safe area.
    anchor->runOnlyOnce = false;
    auto* close = AddSprite(corner, "BtnClose", "btn_gray", 180, 80, 3);
    AddCollider(close);
    AddLabel(close->gameObject(), "Label", 160, 60, 30, 4, {})->gameObject()->AddComponent<TibLabelParser>(
        "UIAd_Close");
    engine::Ref<PlaceholderAdView> self(view);
    // The handler holds a reference and not a bare pointer, so a click after the view has gone
    // does nothing.
    close->gameObject()->AddComponent<gui::Button>()->onClick.Add([self] {
        if (auto* v = self.get()) v->OnClickClose();
    });
    // The view switches the whole corner object, which hides the button, its label and its
    // collider together.
    view->_goClose = corner;
    root->SetActive(true);
    return root;
}

GameObject* BuildBanner(GameObject* parent) {
    auto* root = GameObject::Create(kPlaceholderAdBannerTemplate, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(PlaceholderAdPresenter::kBannerDepth);
    auto* anchor = root->AddComponent<gui::Anchor>();
    anchor->side = gui::Anchor::Side::Bottom;
    anchor->useSafeArea = true;
    // Half of the height, 45, lifts the strip's centre so that its lower edge rests on the bottom
    // of the safe area.
    anchor->pixelOffset = {0, kBannerHeight / 2.0f};
    anchor->runOnlyOnce = false;
    // Not tappable: the bars under it keep their taps.
    AddShade(root, "Strip", kCover, kBannerHeight, 0, 0.9f);
    AddLabel(root, "Label", 600, kBannerHeight - 20, 30, 1, {})->gameObject()->AddComponent<TibLabelParser>(
        "UIAd_Banner");
    // Returned inactive, unlike the ad: the presenter's SetBannerVisible turns it on.
    return root;
}

}  // namespace

// Has to run before the presenter asks for either template by name.
void RegisterPlaceholderAdTemplates() {
    engine::Templates::Register(PlaceholderAdView::kTemplate, BuildAd);
    engine::Templates::Register(kPlaceholderAdBannerTemplate, BuildBanner);
}
