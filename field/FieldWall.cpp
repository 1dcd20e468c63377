#include "field/FieldWall.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"

bool FieldWall::Contains(engine::Vector3 world) const {
    engine::Vector3 c = transform().Position();
    return std::abs(world.x - c.x) <= size_.x / 2 && std::abs(world.y - c.y) <= size_.y / 2;
}

void FieldWall::Touch(engine::Vector3 world, std::set<uint64_t>& inside,
                      const std::function<void(const std::string&)>& onEnter) {
    for (auto* w : engine::Engine::Current()->FindObjectsOfType<FieldWall>()) {
        uint64_t id = w->InstanceId();
        if (!w->Contains(world)) {
            inside.erase(id);
            continue;
        }
        if (inside.insert(id).second) onEnter(w->Tag());
    }
}
