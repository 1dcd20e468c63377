/*
 * Registers a builder that puts the busy indicator together: a panel, a nearly transparent sprite
 * with a collider over the screen, and a spinner that starts switched off. The Indicator is added
 * last and is given the spinner, which it later switches on and off.
 */
#include "ui/IndicatorTemplate.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenRotation.h"
#include "ui/Indicator.h"

using engine::GameObject;

namespace {

// Above every popup.
constexpr int kPanelDepth = 5000;

GameObject* BuildIndicator(GameObject* parent) {
    auto* root = GameObject::Create(Indicator::kTemplate, parent);
    // Kept off until the parts are in place, so the finished object is switched on with
    // _goIndicator already set.
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(kPanelDepth);

    auto* blocker = GameObject::Create("Blocker", root)->AddComponent<gui::Sprite>();
    blocker->SetAtlas("Common");
    blocker->SetSpriteName("dimmed");
    blocker->SetDimensions(4000, 4000);
    blocker->SetAlpha(0.01f);
    blocker->gameObject()->AddComponent<gui::BoxCollider>();
    blocker->SetAutoResizeBoxCollider(true);
    blocker->ResizeCollider();

    auto* spinner = GameObject::Create("Spinner", root);
    auto* sprite = spinner->AddComponent<gui::Sprite>();
    sprite->SetAtlas("Common");
    sprite->SetSpriteName("glow");
    sprite->SetDimensions(96, 96);
    sprite->SetDepth(1);
    auto* turn = spinner->AddComponent<gui::TweenRotation>();
    turn->from = {0, 0, 0};
    // A full turn ends in the orientation it began with, so the loop shows no jump.
    turn->to = {0, 0, -360};
    turn->duration = 1;
    turn->style = gui::Tweener::Style::Loop;
    turn->ignoreTimeScale = true;
    spinner->SetActive(false);

    auto* indicator = root->AddComponent<Indicator>();
    indicator->_goIndicator = spinner;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterIndicatorTemplate() {
    engine::Templates::Register(Indicator::kTemplate, BuildIndicator);
}
