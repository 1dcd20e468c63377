#pragma once

#include <functional>

// What the error popup's restart closes before the init scene loads, which lives on the floors
// above: the game-server connection. The composition root sets it; absent, nothing is closed.
struct PopupErrorHooks {
    static inline std::function<void()> beforeRestart;
};
