#pragma once

#include "engine/Component.h"

// Holds a splash line above the unsafe bottom edge of the screen: its vertical offset in pixels
// from the bottom. Starts disabled; the splash sets the offset and enables it.
class SplashAnchor : public engine::Component {
public:
    int bottomOffset = 0;
};
