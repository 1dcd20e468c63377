#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

class TibCase;

// Shows the child cases whose string equals the case set and hides every other. The cases are
// the TibCase components of the switch's direct children, inactive ones included, gathered when
// the switch is created (and again by AddCase).
class TibSwitch : public engine::Component {
public:
    void Awake() override { AddCase(); }

    void SetCase(const std::string& strCase);
    void SetCase(int intCase) { SetCase(std::to_string(intCase)); }
    const std::string& GetCase() const { return _strCase; }
    // The case string of the first case shown, or "".
    std::string GetEnabledCase() const;
    void AddCase();

private:
    std::string _strCase;
    std::vector<engine::Ref<TibCase>> _listCaseComponent;
};
