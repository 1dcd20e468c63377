#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace gui {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace gui

// The small pieces screen and popup builders are made of: each makes one child object with one
// widget, so a template reads as a list of its parts.
namespace uiparts {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 position = {});
// An atlas sprite at its own size.
gui::Sprite* SpriteChild(engine::GameObject* parent, const std::string& name, const char* atlas,
                         const std::string& sprite, engine::Vector3 position, int depth);
// An atlas sprite of a given size, sliced unless told otherwise.
gui::Sprite* AddSprite(engine::GameObject* parent, const std::string& name, const char* atlas,
                       const std::string& sprite, int w, int h, int depth, engine::Vector3 position,
                       bool sliced = true);
// A centred label on `go` that shrinks its text to fit.
gui::Label* MakeLabel(engine::GameObject* go, int w, int h, int size, int depth,
                      engine::Color color = engine::Color::White());
gui::Label* AddLabel(engine::GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     engine::Vector3 position, std::string text = {});
// A white one-line label, as tall as its font with a small margin, that shrinks its text to fit;
// the alignment is the label's own.
gui::Label* AddLineLabel(engine::GameObject* parent, const std::string& name, int w, int size, int depth,
                         engine::Vector3 position);
// A label filled from the string table by id.
gui::Label* AddText(engine::GameObject* parent, const std::string& name, const std::string& textId, int w,
                    int h, int size, int depth, engine::Vector3 position);
// A box collider that follows the widget's size: taps on it stop there.
void MakeCollider(gui::Widget* widget);
// Taps on the widget's box run `onClick`.
gui::Button* MakeTappable(gui::Widget* widget, std::function<void()> onClick);
gui::Button* AddButton(engine::GameObject* parent, const std::string& name, const char* atlas,
                       const char* sprite, engine::Vector3 position, std::function<void()> onClick, int w,
                       int h, int depth);

// A popup's root, built inactive (the popup wakes once its parts are wired), with its panel and the
// frame that keeps taps on the dialog from reaching the background behind it.
engine::GameObject* MakePopupFrame(engine::GameObject* parent, const char* name, int w, int h,
                                   engine::GameObject** frameOut);
template <class P>
P* MakePopupRoot(engine::GameObject* parent, const char* name, int w, int h, engine::GameObject** frameOut) {
    return MakePopupFrame(parent, name, w, h, frameOut)->AddComponent<P>();
}

}  // namespace uiparts
