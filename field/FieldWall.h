#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

// A box around its object's world position that the rolling ball meets; its tag tells the ball
// what it met ("wall").
class FieldWall : public engine::Component {
public:
    FieldWall(engine::Vector2 size, std::string tag = "wall") : size_(size), tag_(std::move(tag)) {}

    const std::string& Tag() const { return tag_; }
    bool Contains(engine::Vector3 world) const;

private:
    engine::Vector2 size_;
    std::string tag_;
};
