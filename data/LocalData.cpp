/*
 * Skips unchanged records when saving, and copies values between records of one kind.
 */
#include "data/LocalData.h"

#include "data/LocalDataIOManager.h"

bool LocalData::SaveData() {
    if (!_valueChanged) return true;
    return LocalDataIOManager::Save(*this);
}

bool LocalData::CopyValuesFrom(const LocalData& other) {
    if (other.type != type) return false;
    // The assignment overwrites the key too.
    const std::string ownKey = key;
    AssignValues(other);
    key = ownKey;
    return true;
}
