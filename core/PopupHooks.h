#pragma once

#include <functional>
#include <string>

// The popups core's services open, which live on the floors above (the popup layer, the title's
// update alert). The composition root sets them; an absent hook opens nothing.
struct PopupHooks {
    // The common alert with the text of a string id, OK only; `isAccumulated` stacks it on the open
    // popups.
    static inline std::function<void(const std::string& textId, bool isAccumulated)> alert;
    // The error popup with a text (not an id); its OK restarts the client at the init scene.
    static inline std::function<void(const std::string& text)> networkError;
    // The update alert: the installed version is not the one the server asks for.
    static inline std::function<void()> updateAlert;
};
