#pragma once

#include <string>

#include "engine/Component.h"

// One case of a TibSwitch: a direct child of the switch, shown while the switch's case string
// equals its own.
class TibCase : public engine::Component {
public:
    explicit TibCase(std::string strCase = {}) : _strCase(std::move(strCase)) {}

    void Awake() override { CheckValidation(); }
    const std::string& StrCase() const { return _strCase; }
    // Logs an error when no TibSwitch lies on this object or above it.
    bool CheckValidation() const;

private:
    std::string _strCase;
};
