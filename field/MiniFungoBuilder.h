#pragma once

namespace engine {
class GameObject;
}
class MiniFungoManager;

// Builds the batting mini game under `parent`: a pitcher and a batter on their places, the curve
// set with the pitch and home-run paths, the mini game's ball (inside the curve set, so its
// position and the paths share one space), the fence and the swing button.
MiniFungoManager* BuildMiniFungo(engine::GameObject* parent, int depth = 1);
