#pragma once

#include <functional>
#include <string>
#include <vector>

class ExchangeResult;
class LocalMetaData_PACK;

// What the inventory asks of the screens and services above it. Each one is set by the code that
// owns the thing (the lobby's status bar, the pack popup, the error popup, analytics, the keyboard)
// and may be empty, in which case that step is skipped.
struct LocalInventoryHooks {
    // Redraws the lobby's status bar, when it exists.
    std::function<void()> redrawStatusBar;
    // Shows an opened pack: its row (for the image), the grants, the action for when the popup
    // closes and whether the popup stacks on the open ones.
    std::function<void(const LocalMetaData_PACK& pack, const std::vector<ExchangeResult>& results,
                       std::function<void()> closecallback, bool isAccumulated)>
        openPackPopup;
    // Shows an error popup with the text of a string id; its OK restarts the client at the init scene.
    std::function<void(const std::string& textId)> showRestartPopup;
    // Reports gems spent on an exchange (the analytics event for spent virtual currency).
    std::function<void(int gemCount)> gemsSpent;
    // Debug builds only: whether a key ('A', 'C') went down this frame.
    std::function<bool(char key)> keyWentDown;
};
