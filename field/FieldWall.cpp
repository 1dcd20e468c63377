/*
 * Turns the position of a moving point into enter events for rectangular walls. Walls add
 * themselves to a shared list on construction and leave it on destruction; Touch walks that list
 * and compares each box with the caller's set of wall ids.
 */
#include "field/FieldWall.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"

FieldWall::FieldWall(engine::Vector2 size, std::string tag)
    : size_(size), tag_(std::move(tag)), engine_(engine::Engine::Current()) {
    All().push_back(this);
}

// Without this removal Touch would follow a dangling pointer.
FieldWall::~FieldWall() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<FieldWall*>& FieldWall::All() {
    static std::vector<FieldWall*> walls;
    return walls;
}

// Edges count as inside and z is ignored: a wall 60 wide centred at x 390 covers 360 to 420.
bool FieldWall::Contains(engine::Vector3 world) const {
    engine::Vector3 c = transform().Position();
    return std::abs(world.x - c.x) <= size_.x / 2 && std::abs(world.y - c.y) <= size_.y / 2;
}

void FieldWall::Touch(engine::Vector3 world, std::set<uint64_t>& inside,
                      const std::function<void(const std::string&)>& onEnter) {
    const auto& all = All();
    // By index: a wall made by `onEnter` joins the end of the list.
    for (size_t i = 0; i < all.size(); ++i) {
        FieldWall* w = all[i];
        // A skipped wall keeps its id in `inside`, so a point still within it when it becomes
        // active again causes no second enter.
        if (w->engine_ != engine::Engine::Current() || w->IsDestroying() || !w->gameObject() ||
            !w->gameObject()->ActiveInHierarchy())
            continue;
        uint64_t id = w->InstanceId();
        if (!w->Contains(world)) {
            inside.erase(id);
            continue;
        }
        // The insert succeeds only on entry; leaving erases the id, so coming back reports the
        // wall again.
        if (inside.insert(id).second) onEnter(w->Tag());
    }
}
