#pragma once

#include <vector>

#include "engine/Object.h"

class CustomizeUISpriteAnimation;

namespace field {

using AnimList = std::vector<engine::Ref<CustomizeUISpriteAnimation>>;

// The frame rates of the animations as they are now, in list order.
std::vector<int> RecordFps(const AnimList& list);
// Shows only the animation at `index`, rewound and playing; with `originalFps`, at the field's
// speed from the rate recorded at creation (so repeated calls never compound); with `reenable`,
// a frozen (disabled) animation runs again.
void PlayAnim(const AnimList& list, int index, const std::vector<int>* originalFps, bool reenable);

}  // namespace field
