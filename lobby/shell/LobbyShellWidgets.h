#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/TemplateParts.h"

namespace gui {
class Label;
class Sprite;
class Texture;
}  // namespace gui
class TibSwitch;

// Small builders for the lobby's templates: what an editor would lay out by hand.
namespace shellui {

constexpr const char* kCommon = "Common";
constexpr const char* kStadium = "Stadium";

engine::GameObject* AddGroup(engine::GameObject* parent, const std::string& name,
                             engine::Vector3 position = {});
using uiparts::AddSprite;
gui::Texture* AddTexture(engine::GameObject* parent, const std::string& name, const std::string& texture,
                         int w, int h, int depth, engine::Vector3 position = {});
// A label; with `textId` its text comes from the string table and follows the language.
gui::Label* AddLabel(engine::GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     engine::Vector3 position, const std::string& textId = {});
// A sprite that takes taps, with an optional caption id.
engine::GameObject* AddButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                              int w, int h, engine::Vector3 position, std::function<void()> onClick,
                              const std::string& captionId = {}, int depth = 2);
// Makes an existing widget object take taps.
void MakeTappable(engine::GameObject* go, std::function<void()> onClick);
// A switch with one child case per name; `build` fills each case's object.
TibSwitch* AddSwitch(
    engine::GameObject* parent, const std::string& name, std::initializer_list<const char*> cases,
    const std::function<void(engine::GameObject* caseObject, const std::string& caseName)>& build,
    engine::Vector3 position = {});

}  // namespace shellui
