#pragma once

// Small builders shared by the lobby's templates (cards, deck, shop and reward popups): each makes
// one child object with one widget, so a template reads as a list of its parts.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/GameObject.h"
#include "engine/gui/Atlas.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

namespace lobbyui {

using engine::GameObject;

inline GameObject* AddObject(GameObject* parent, const std::string& name, engine::Vector3 position = {}) {
    return uiparts::Child(parent, name, position);
}

inline gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* atlas,
                              const std::string& sprite, int w, int h, int depth,
                              engine::Vector3 position = {}) {
    return uiparts::AddSprite(parent, name, atlas, sprite, w, h, depth, position, false);
}

inline gui::Sprite* AddSliced(GameObject* parent, const std::string& name, const std::string& sprite, int w,
                              int h, int depth, engine::Vector3 position = {}) {
    return uiparts::AddSprite(parent, name, "Common", sprite, w, h, depth, position);
}

// A horizontal gauge filled left to right.
inline gui::Sprite* AddGauge(GameObject* parent, const std::string& name, int w, int h, int depth,
                             engine::Vector3 position = {}) {
    AddSliced(parent, name + "Bg", "gauge_bg", w, h, depth, position);
    auto* s = AddSprite(parent, name, "Common", "gauge_fill", w, h, depth + 1, position);
    s->SetType(gui::BasicSprite::Type::Filled);
    s->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
    return s;
}

// Shown in place of the copies gauge once the copies are enough: a full bar with a rising arrow.
inline gui::Sprite* AddUpgradableMark(GameObject* parent, int w, int h, int depth) {
    auto* bar = AddSliced(parent, "Upgradable", "gauge_fill_blue", w, h, depth);
    AddSprite(bar->gameObject(), "Arrow", "Card", "card_upgradable", h + 6, h + 6, depth + 2,
              {-w / 2.0f + h / 2.0f + 2, 0, 0});
    return bar;
}

inline gui::Texture* AddTexture(GameObject* parent, const std::string& name, int w, int h, int depth,
                                engine::Vector3 position = {}) {
    auto* t = AddObject(parent, name, position)->AddComponent<gui::Texture>();
    t->SetDimensions(w, h);
    t->SetDepth(depth);
    return t;
}

inline gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                            engine::Vector3 position = {}, engine::Color color = engine::Color::White()) {
    return uiparts::MakeLabel(AddObject(parent, name, position), w, h, size, depth, color);
}

// A label filled from the string table by id.
inline TibLabelParser* AddText(GameObject* parent, const std::string& name, const std::string& id, int w,
                               int h, int size, int depth, engine::Vector3 position = {}) {
    auto* label = AddLabel(parent, name, w, h, size, depth, position);
    return label->gameObject()->AddComponent<TibLabelParser>(id);
}

// Makes a widget's object tappable.
inline gui::Button* MakeButton(gui::Widget* widget, std::function<void()> onClick) {
    return uiparts::MakeTappable(widget, std::move(onClick));
}

// A button sprite with a caption by text id.
inline gui::Button* AddButton(GameObject* parent, const std::string& name, const std::string& sprite,
                              const std::string& captionId, int w, int h, int depth, engine::Vector3 position,
                              std::function<void()> onClick) {
    auto* s = AddSliced(parent, name, sprite, w, h, depth, position);
    AddText(s->gameObject(), "Caption", captionId, w - 12, h - 12, 24, depth + 1);
    return MakeButton(s, std::move(onClick));
}

// A switch whose cases are empty child objects by the given names; parts go under each case with
// Case(switch, name).
inline TibSwitch* AddSwitch(GameObject* parent, const std::string& name,
                            std::initializer_list<const char*> cases, engine::Vector3 position = {}) {
    auto* go = AddObject(parent, name, position);
    // The switch first: each case checks for it when it is made.
    auto* tibSwitch = go->AddComponent<TibSwitch>();
    for (const char* c : cases) GameObject::Create(c, go)->AddComponent<TibCase>(c);
    tibSwitch->AddCase();
    return tibSwitch;
}
inline GameObject* Case(TibSwitch* sw, const char* name) {
    return sw->gameObject()->FindChild(name);
}

inline gui::Grid* AddGrid(GameObject* parent, const std::string& name, float cellW, float cellH, int perLine,
                          engine::Vector3 position = {}) {
    auto* grid = AddObject(parent, name, position)->AddComponent<gui::Grid>();
    grid->cellWidth = cellW;
    grid->cellHeight = cellH;
    grid->maxPerLine = perLine;
    return grid;
}

// Detaches then destroys every child, so the parent's child list is empty at once.
inline void ClearChildren(GameObject* parent) {
    if (!parent) return;
    while (parent->ChildCount() > 0) {
        GameObject* child = parent->GetChild(parent->ChildCount() - 1);
        child->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

inline void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T>
inline void SetShown(const engine::Ref<T>& part, bool shown) {
    if (auto* p = part.get()) {
        if constexpr (std::is_same_v<T, GameObject>)
            p->SetActive(shown);
        else
            p->gameObject()->SetActive(shown);
    }
}
template <class T>
inline void SetText(const engine::Ref<T>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}
inline void SetCase(const engine::Ref<TibSwitch>& sw, const std::string& c) {
    if (auto* s = sw.get()) s->SetCase(c);
}
inline void SetId(const engine::Ref<TibLabelParser>& lp, const std::string& id) {
    if (auto* l = lp.get()) l->SetId(id);
}
// A card's picture carries a plate for its name this far below its middle, as a share of its
// height.
inline constexpr float kNamePlate = -0.345f;
// The cost of a card written into the circle its picture carries in its upper left corner, for a
// picture of `w` x `h` centred at `at`.
inline gui::Label* AddPictureCost(GameObject* parent, int w, int h, int depth, engine::Vector3 at) {
    const int size = std::max(10, w * 14 / 100);
    auto* cost = uiparts::AddLabel(
        parent, "Cost", w / 4, size + 4, size, depth,
        {at.x - 0.373f * static_cast<float>(w), at.y + 0.408f * static_cast<float>(h), at.z});
    cost->gameObject()->SetActive(false);
    return cost;
}

// Puts a result's name on its picture: on the plate of a card, or along the top edge of a picture
// without one (coins, gems), whose art sits low and would run under a name on the plate.
inline void PlaceName(const engine::Ref<TibLabelParser>& name, const engine::Ref<gui::Texture>& picture,
                      bool onPlate) {
    auto* lp = name.get();
    auto* tex = picture.get();
    auto* label = lp ? lp->GetLabel() : nullptr;
    if (!label || !tex) return;
    const engine::Vector3 at = tex->transform().LocalPosition();
    const float height = static_cast<float>(tex->Height());
    const float y = onPlate ? at.y + kNamePlate * height : at.y + (height - label->Height()) / 2.0f;
    label->transform().SetLocalPosition({at.x, y, at.z});
}
inline void SetSpriteName(const engine::Ref<gui::Sprite>& s, const std::string& name) {
    if (auto* sp = s.get()) sp->SetSpriteName(name);
}
// Shop and reward images live in the shop atlas (packs, goods) or the common one (coin and gem
// piles): the sprite takes the first of the two that holds the name.
inline void SetShopSprite(gui::Sprite* s, const std::string& name) {
    if (!s) return;
    for (const char* atlas : {"Shop", "Common"}) {
        auto a = gui::Atlas::Load(atlas);
        if (a && a->GetSprite(name)) {
            s->SetAtlas(atlas);
            break;
        }
    }
    s->SetSpriteName(name);
}
inline void SetShopSprite(const engine::Ref<gui::Sprite>& s, const std::string& name) {
    SetShopSprite(s.get(), name);
}
inline void SetFill(const engine::Ref<gui::Sprite>& s, float amount) {
    if (auto* sp = s.get()) sp->SetFillAmount(amount);
}

template <class T>
engine::Ref<T> Self(T* t) {
    return engine::Ref<T>(t);
}

// The root of a popup: inactive while it is built, its panel, a frame that keeps taps off the
// background, a close button, and the popup component.
template <class P>
P* PopupRoot(GameObject* parent, const char* name, int w, int h, GameObject** frame) {
    auto* popup = uiparts::MakePopupRoot<P>(parent, name, w, h, frame);
    auto self = Self(popup);
    auto* close =
        AddSprite(*frame, "BtnClose", "Common", "btn_close", 56, 56, 5, {w / 2.0f - 40, h / 2.0f - 40, 0});
    MakeButton(close, [self] {
        if (auto* p = self.get()) p->OnClickClose();
    });
    return popup;
}

}  // namespace lobbyui
