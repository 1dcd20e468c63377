#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}
namespace gui {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace gui

// The small pieces the match's screen and popup builders are made of.
namespace match::parts {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 position = {});
// An atlas sprite at its own size.
gui::Sprite* SpriteChild(engine::GameObject* parent, const std::string& name, const char* atlas,
                         const std::string& sprite, engine::Vector3 position, int depth);
// An atlas sprite of a given size, sliced unless told otherwise.
gui::Sprite* AddSprite(engine::GameObject* parent, const std::string& name, const char* atlas,
                       const std::string& sprite, int w, int h, int depth, engine::Vector3 position,
                       bool sliced = true);
// A centred white label on `go` that shrinks its text to fit.
gui::Label* MakeLabel(engine::GameObject* go, int w, int h, int size, int depth);
gui::Label* AddLabel(engine::GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     engine::Vector3 position, std::string text = {});
// Taps on the widget's box run `onClick`.
gui::Button* MakeTappable(gui::Widget* widget, std::function<void()> onClick);
gui::Button* AddButton(engine::GameObject* parent, const std::string& name, const char* atlas,
                       const char* sprite, engine::Vector3 position, std::function<void()> onClick, int w,
                       int h, int depth);

}  // namespace match::parts
