/*
 * Checks that a case sits under a switch; a failure is logged and returned, nothing else changes.
 */
#include "ui/TibCase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/TibSwitch.h"

bool TibCase::CheckValidation() const {
    if (gameObject()->GetComponentInParent<TibSwitch>()) return true;
    engine::Log::Error(gameObject()->Name() + " Case must be a child of Switch!!!");
    return false;
}
