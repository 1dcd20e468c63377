/*
 * Builds the objects and widgets of a template and returns them, so that callers can go on
 * adjusting them. Child creates and places the object for the sprite and label builders, while
 * MakeLabel works on an object it is given. The larger pieces are put together from the smaller:
 * AddText from AddLabel, AddButton from AddSprite and MakeTappable, and the popup frame from
 * AddSprite and MakeCollider.
 */
#include "ui/TemplateParts.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "ui/TibLabelParser.h"

namespace uiparts {

using engine::GameObject;

GameObject* Child(GameObject* parent, const std::string& name, engine::Vector3 position) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    return go;
}

gui::Sprite* SpriteChild(GameObject* parent, const std::string& name, const char* atlas,
                         const std::string& sprite, engine::Vector3 position, int depth) {
    auto* s = Child(parent, name, position)->AddComponent<gui::Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    // This takes the size from the sprite, so the atlas and the sprite name have to be set first.
    s->MakePixelPerfect();
    s->SetDepth(depth);
    return s;
}

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* atlas,
                       const std::string& sprite, int w, int h, int depth, engine::Vector3 position,
                       bool sliced) {
    auto* s = Child(parent, name, position)->AddComponent<gui::Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    // Slicing keeps the sprite's borders at their own size when it is stretched to w by h.
    if (sliced) s->SetType(gui::BasicSprite::Type::Sliced);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

gui::Label* MakeLabel(GameObject* go, int w, int h, int size, int depth, engine::Color color) {
    auto* label = go->AddComponent<gui::Label>();
    label->SetOverflow(gui::Label::Overflow::ShrinkContent);
    label->SetAlignment(gui::Label::Alignment::Center);
    label->SetDimensions(w, h);
    label->SetFontSize(size);
    label->SetDepth(depth);
    label->SetColor(color);
    return label;
}

gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     engine::Vector3 position, std::string text) {
    auto* label = MakeLabel(Child(parent, name, position), w, h, size, depth);
    // With an empty text the label is left as MakeLabel made it.
    if (!text.empty()) label->SetText(std::move(text));
    return label;
}

gui::Label* AddLineLabel(GameObject* parent, const std::string& name, int w, int size, int depth,
                         engine::Vector3 position) {
    auto* label = Child(parent, name, position)->AddComponent<gui::Label>();
    label->SetOverflow(gui::Label::Overflow::ShrinkContent);
    // A font size of 24 gives a label 32 high.
    label->SetDimensions(w, size + 8);
    label->SetFontSize(size);
    label->SetDepth(depth);
    label->SetColor(engine::Color::White());
    return label;
}

gui::Label* AddText(GameObject* parent, const std::string& name, const std::string& textId, int w, int h,
                    int size, int depth, engine::Vector3 position) {
    auto* label = AddLabel(parent, name, w, h, size, depth, position);
    // AddLabel gets no text above, because the parser component supplies it from the id.
    label->gameObject()->AddComponent<TibLabelParser>(textId);
    return label;
}

// The order matters: the collider must exist before ResizeCollider fits it to the widget's present
// size. The auto-resize flag then covers later changes of size.
void MakeCollider(gui::Widget* widget) {
    widget->gameObject()->AddComponent<gui::BoxCollider>();
    widget->SetAutoResizeBoxCollider(true);
    widget->ResizeCollider();
}

// Brings its own collider, so the widget needs none beforehand.
gui::Button* MakeTappable(gui::Widget* widget, std::function<void()> onClick) {
    MakeCollider(widget);
    auto* button = widget->gameObject()->AddComponent<gui::Button>();
    button->onClick.Add(std::move(onClick));
    return button;
}

gui::Button* AddButton(GameObject* parent, const std::string& name, const char* atlas, const char* sprite,
                       engine::Vector3 position, std::function<void()> onClick, int w, int h, int depth) {
    // The sliced argument keeps its default, so the button's image is stretched as a sliced
    // sprite.
    return MakeTappable(AddSprite(parent, name, atlas, sprite, w, h, depth, position), std::move(onClick));
}

// Nothing here activates the root again; that is left to the caller once the popup's parts are in
// place. frameOut is written without a check and must not be null.
GameObject* MakePopupFrame(GameObject* parent, const char* name, int w, int h, GameObject** frameOut) {
    auto* root = GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    // At depth 0 the frame lies at the bottom of its panel, so parts with higher depths draw over
    // it.
    auto* frame = AddSprite(root, "Frame", "Common", "popup_bg", w, h, 0, {});
    MakeCollider(frame);
    *frameOut = frame->gameObject();
    return root;
}

}  // namespace uiparts
