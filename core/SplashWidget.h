#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// The splash's visible parts before the widget package is in: a colour with its alpha and, for the
// year and version lines, a text. The splash drives only these two values, so a sprite or a label of
// the widget package can take its place without changing the fade.
class SplashWidget : public engine::Component {
public:
    engine::Color color = engine::Color::White();
    std::string text;
};
