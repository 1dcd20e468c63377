#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// Tokens that fly from a control to a target, as the popup layer's reward effect draws them. The
// lobby states each flight here; the effect plugs itself in through `fly`. Until it does, every
// token lands at once, in order, so the counts still come out right.
struct RewardFlyIn {
    enum class Kind { COIN = 0, GEM = 1, COST = 2, HOMEPLATE = 3 };
    struct Flight {
        Kind kind = Kind::COIN;
        engine::GameObject* from = nullptr;
        engine::GameObject* to = nullptr;
        int count = 0;
        float minSpreadRange = 0, maxSpreadRange = 100, minSpreadTime = 0.8f, maxSpreadTime = 0.8f;
        float createDelay = 0;
        bool reuse = false;
        std::function<void()> onCreateEach, onFinishEach, onFinish;
    };

    static inline std::function<void(Flight)> fly;

    static void Start(Flight flight) {
        if (fly) {
            fly(std::move(flight));
            return;
        }
        LandAtOnce(flight);
    }

    // Every token of `flight` lands now, in order.
    static void LandAtOnce(const Flight& flight) {
        for (int i = 0; i < flight.count; ++i) {
            if (flight.onCreateEach) flight.onCreateEach();
            if (flight.onFinishEach) flight.onFinishEach();
        }
        if (flight.onFinish) flight.onFinish();
    }
};
