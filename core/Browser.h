#pragma once

#include <functional>
#include <string>

// Opens web addresses (store page, policy page) in the system browser. Tests put a recorder in
// place of the platform's opener.
class Browser {
public:
    Browser() = delete;
    // False when the address was refused (only http and https open).
    static bool OpenURL(const std::string& url);
    static void SetOpener(std::function<bool(const std::string& url)> opener);
};
