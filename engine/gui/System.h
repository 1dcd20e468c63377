#pragma once

#include <cstdint>

namespace gui::detail {

// Bumped when a widget, panel or root appears or goes, or an object changes parent: cached
// owner lookups compare against it.
uint64_t Generation();
void BumpGeneration();
// Bumped by every alpha or colour change of a widget or panel: cached final alphas compare
// against it.
uint64_t AlphaEpoch();
void BumpAlpha();
// Creates the persistent "GUI System" object with the event system and the renderer when the
// running engine has none yet.
void EnsureSystem();

}  // namespace gui::detail
