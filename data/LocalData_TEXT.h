/*
 * Holds one saved string that is edited through EditValue.
 */
#pragma once

#include <string>

#include "data/LocalData.h"

// One text value (team name, times, ids).
class LocalData_TEXT : public LocalDataOf<LocalData_TEXT> {
public:
    // Writing here directly skips the changed mark that EditValue sets.
    std::string value;

    LocalData_TEXT() : LocalDataOf(std::string(), LOCALDATA_TYPE::TEXT) {}
    LocalData_TEXT(std::string key_, std::string defaultValue)
        : LocalDataOf(std::move(key_), LOCALDATA_TYPE::TEXT), value(std::move(defaultValue)) {}

    void EditValue(std::string data);
    // The reference shows later edits and lasts as long as the record.
    const std::string& GetValue() const { return value; }

    DIAMOND_JSON(LocalData_TEXT, value, key, type)
};
