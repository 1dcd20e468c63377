#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

// The coin and gem fly-in of the reward screens. The goods are in the inventory before it starts
// (the claim's save follows at once), so the effect only shows them arriving; the lobby shell sets
// it to its token effect towards the status bar. Without one nothing is shown.
class ShopRewardEffect {
public:
    using Effect = std::function<void(const std::string& code, int count, engine::GameObject* from)>;
    static void Set(Effect effect) { Slot() = std::move(effect); }
    static void Play(const std::string& code, int count, engine::GameObject* from) {
        if (Slot()) Slot()(code, count, from);
    }

private:
    static Effect& Slot() {
        static Effect effect;
        return effect;
    }
};
