/*
 * Keeps two process-wide counters that caches compare their stored stamps against, and creates the
 * GUI system object on demand.
 */
#include "engine/gui/System.h"

#include "engine/Engine.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Renderer.h"

namespace gui::detail {

namespace {
// Both counters start at 1, so a stored stamp of 0 matches neither.
uint64_t g_generation = 1;
uint64_t g_alpha = 1;
}  // namespace

uint64_t Generation() {
    return g_generation;
}
void BumpGeneration() {
    ++g_generation;
}
uint64_t AlphaEpoch() {
    return g_alpha;
}
void BumpAlpha() {
    ++g_alpha;
}

void EnsureSystem() {
    if (!engine::Engine::Current()) return;
    if (Renderer::Current() && EventSystem::Current()) return;
    auto* go = engine::GameObject::Create("GUI System");
    engine::DontDestroyOnLoad(go);
    // Each component is tested on its own, so the new object gets only what is lacking.
    if (!EventSystem::Current()) go->AddComponent<EventSystem>();
    if (!Renderer::Current()) go->AddComponent<Renderer>();
}

}  // namespace gui::detail
