#include "ui/ObtainerTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenPosition.h"
#include "ui/ObtainerGood.h"
#include "ui/PopupObtainer.h"

using engine::GameObject;

namespace {

// Above every popup the stack can hold, so tokens never fly under a dialog.
constexpr int kPanelDepth = 5000;

struct TokenLook {
    const char* name;
    const char* atlas;
    const char* sprite;
    int size;
};
constexpr TokenLook kTokens[] = {
    {"ObtainerGood_COIN", "Common", "icon_coin", 56},
    {"ObtainerGood_GEM", "Common", "icon_cash", 56},
    {"ObtainerGood_COST", "MainGame", "cost_icon", 36},
    {"ObtainerGood_HOMEPLATE", "Common", "icon_homeplate", 56},
};

// A token: its sprite, a scatter tween (group 0) easing out and a flight tween (group 1) easing
// in, both on game time so that the run's end and the tokens keep one clock.
GameObject* BuildToken(GameObject* parent, const TokenLook& look) {
    auto* go = GameObject::Create(look.name, parent);
    go->SetActive(false);
    auto* sprite = go->AddComponent<gui::Sprite>();
    sprite->SetAtlas(look.atlas);
    sprite->SetSpriteName(look.sprite);
    sprite->SetDimensions(look.size, look.size);
    sprite->SetDepth(1);
    auto* spread = go->AddComponent<gui::TweenPosition>();
    spread->tweenGroup = ObtainerGood::kSpreadGroup;
    spread->method = gui::Tweener::Method::EaseOut;
    spread->SetEnabled(false);
    auto* collect = go->AddComponent<gui::TweenPosition>();
    collect->tweenGroup = ObtainerGood::kCollectGroup;
    collect->method = gui::Tweener::Method::EaseIn;
    collect->SetEnabled(false);
    go->AddComponent<ObtainerGood>();
    go->SetActive(true);
    return go;
}

GameObject* BuildObtainer(GameObject* parent) {
    auto* root = GameObject::Create(PopupObtainer::kTemplate, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(kPanelDepth);
    auto* obtainer = root->AddComponent<PopupObtainer>();
    for (std::size_t i = 0; i < obtainer->_listGoGoodType.size(); ++i)
        obtainer->_listGoGoodType[i] = kTokens[i].name;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterObtainerTemplates() {
    engine::Templates::Register(PopupObtainer::kTemplate, BuildObtainer);
    for (const TokenLook& look : kTokens)
        engine::Templates::Register(look.name,
                                    [&look](GameObject* parent) { return BuildToken(parent, look); });
}
