#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}

// A box around its object's world position that the rolling ball meets; its tag tells the ball
// what it met ("wall").
class FieldWall : public engine::Component {
public:
    FieldWall(engine::Vector2 size, std::string tag = "wall");
    ~FieldWall() override;

    const std::string& Tag() const { return tag_; }
    bool Contains(engine::Vector3 world) const;
    // Trigger contacts of a point that moves among the walls: `onEnter` with the tag of each wall
    // the point has come into since the last call (`inside` remembers where it was).
    static void Touch(engine::Vector3 world, std::set<uint64_t>& inside,
                      const std::function<void(const std::string&)>& onEnter);

private:
    // Every wall alive, in the order they were made: the ball asks each frame, and a search of
    // every component for walls would cost more than the rest of its frame.
    static std::vector<FieldWall*>& All();

    engine::Vector2 size_;
    std::string tag_;
    engine::Engine* engine_;
};
