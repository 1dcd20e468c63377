#include "field/FieldWall.h"

#include <cmath>

#include "engine/Transform.h"

bool FieldWall::Contains(engine::Vector3 world) const {
    engine::Vector3 c = transform().Position();
    return std::abs(world.x - c.x) <= size_.x / 2 && std::abs(world.y - c.y) <= size_.y / 2;
}
