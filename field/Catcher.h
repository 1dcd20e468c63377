#pragma once

#include "engine/Component.h"

// The older three-dimensional catcher: it does nothing.
class Catcher : public engine::Component {};
