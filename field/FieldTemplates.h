#pragma once

#include <string>

#include "engine/Math.h"
#include "field/FieldAnim.h"

namespace engine {
class GameObject;
}

// The actor templates of the match field, home and away: "NewHitter_Home", "NewRunner_Away", ...
// Each actor is a sprite animation per animation kind below its object, drawn from the field
// atlas; the away team is tinted. Registering twice does nothing.
void RegisterFieldTemplates();

namespace field {
// One animation below `actor`: frames "<prefix>NN" of the field atlas, anchored at the feet.
CustomizeUISpriteAnimation* AddAnimation(engine::GameObject* actor, const std::string& prefix, int fps,
                                         engine::Color tint, int depth);
}  // namespace field
