/*
 * Holds the last enabled component in one shared reference that Root() reads; OnDisable clears it
 * only if it still points to that component.
 */
#include "engine/gui/DragDropRoot.h"

#include "engine/GameObject.h"

namespace gui {

namespace {
engine::Ref<DragDropRoot> g_root;
}

engine::Transform* DragDropRoot::Root() {
    DragDropRoot* r = g_root.get();
    return r && !r->IsDestroying() ? &r->transform() : nullptr;
}

void DragDropRoot::OnEnable() {
    g_root = this;
}

void DragDropRoot::OnDisable() {
    if (g_root.get() == this) g_root.Reset();
}

}  // namespace gui
