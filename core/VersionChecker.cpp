#include "core/VersionChecker.h"

void VersionChecker::Awake() {
    ClaimInstance();
}

void VersionChecker::Check(std::function<void()> /*callback*/) {}
