#pragma once

#include "engine/Component.h"

// Marks an object that stays visible while a screen is edited but starts hidden (TibOnOff_Root).
class TibOnOff_Child : public engine::Component {};
