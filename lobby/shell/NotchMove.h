#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

// Moves a bar group by `dy` on its local y, relative to where it stands; nothing for an absent one.
inline void MoveLocalY(const engine::Ref<engine::GameObject>& group, float dy) {
    auto* go = group.get();
    if (!go) return;
    auto p = go->transform().LocalPosition();
    p.y += dy;
    go->transform().SetLocalPosition(p);
}
