/*
 * Gathers the cases of the direct children and switches their objects on or off by comparing
 * strings. SetCase works on the gathered list, so children added later need AddCase first.
 */
#include "ui/TibSwitch.h"

#include "engine/GameObject.h"
#include "ui/TibCase.h"

void TibSwitch::AddCase() {
    _listCaseComponent.clear();
    for (int i = 0; i < gameObject()->ChildCount(); ++i)
        for (TibCase* c : gameObject()->GetChild(i)->GetComponents<TibCase>())
            _listCaseComponent.emplace_back(c);
}

void TibSwitch::SetCase(const std::string& strCase) {
    _strCase = strCase;
    // Cases with equal strings are shown together.
    for (auto& c : _listCaseComponent)
        if (TibCase* tc = c.get()) tc->gameObject()->SetActive(tc->StrCase() == strCase);
}

std::string TibSwitch::GetEnabledCase() const {
    for (const auto& c : _listCaseComponent)
        if (const TibCase* tc = c.get(); tc && tc->gameObject()->ActiveSelf()) return tc->StrCase();
    return {};
}
