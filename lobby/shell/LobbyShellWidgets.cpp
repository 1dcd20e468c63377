/*
 * Builds the lobby's small widget objects: groups, textures, labels, buttons and switches. All but
 * MakeTappable create a child of `parent`, through uiparts, and return the part the caller goes on
 * with, so calls nest into a tree; MakeTappable works on an object that exists already.
 */
#include "lobby/shell/LobbyShellWidgets.h"

#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Widget.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

using engine::GameObject;

namespace shellui {

GameObject* AddGroup(GameObject* parent, const std::string& name, engine::Vector3 position) {
    return uiparts::Child(parent, name, position);
}

gui::Texture* AddTexture(GameObject* parent, const std::string& name, const std::string& texture, int w,
                         int h, int depth, engine::Vector3 position) {
    auto* t = AddGroup(parent, name, position)->AddComponent<gui::Texture>();
    t->SetTexture(texture);
    t->SetDimensions(w, h);
    t->SetDepth(depth);
    return t;
}

gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     engine::Vector3 position, const std::string& textId) {
    auto* label = uiparts::AddLabel(parent, name, w, h, size, depth, position);
    // No colour codes are read from the text, so a name with square brackets shows as typed.
    label->SetSupportEncoding(false);
    if (!textId.empty()) label->gameObject()->AddComponent<TibLabelParser>(textId);
    return label;
}

void MakeTappable(GameObject* go, std::function<void()> onClick) {
    // The collider must exist before the widget fits it to its own size. An object without a
    // widget keeps the collider as created.
    go->AddComponent<gui::BoxCollider>();
    if (auto* widget = go->GetComponent<gui::Widget>()) {
        widget->SetAutoResizeBoxCollider(true);
        widget->ResizeCollider();
    }
    go->AddComponent<gui::Button>()->onClick.Add(std::move(onClick));
}

GameObject* AddButton(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h,
                      engine::Vector3 position, std::function<void()> onClick, const std::string& captionId,
                      int depth) {
    auto* s =
        uiparts::AddButton(parent, name, kCommon, sprite.c_str(), position, std::move(onClick), w, h, depth);
    // Leaves a margin of 8 on each side, so a 300 x 120 button has a 284 x 104 caption, one depth
    // above its sprite.
    if (!captionId.empty()) AddLabel(s->gameObject(), "Label", w - 16, h - 16, 26, depth + 1, {}, captionId);
    return s->gameObject();
}

TibSwitch* AddSwitch(GameObject* parent, const std::string& name, std::initializer_list<const char*> cases,
                     const std::function<void(GameObject*, const std::string&)>& build,
                     engine::Vector3 position) {
    auto* root = AddGroup(parent, name, position);
    // The switch first: each case checks for it when it is made.
    auto* tibSwitch = root->AddComponent<TibSwitch>();
    for (const char* c : cases) {
        auto* caseObject = AddGroup(root, c);
        caseObject->AddComponent<TibCase>(c);
        if (build) build(caseObject, c);
    }
    // Called after the loop, when the case objects exist and are filled.
    tibSwitch->AddCase();
    return tibSwitch;
}

}  // namespace shellui
