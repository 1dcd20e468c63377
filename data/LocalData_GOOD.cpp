/*
 * Holds an amount in a free and a paid part, spending the free part first and flagging accepted
 * changes.
 */
#include "data/LocalData_GOOD.h"

#include "data/Amount.h"
#include "engine/Log.h"

void LocalData_GOOD::AddData(int value, bool isfree) {
    std::int32_t& part = isfree ? freeValue : paidValue;
    part = AddClamped(part, value);
    _valueChanged = true;
}

void LocalData_GOOD::UseData(int value) {
    // A price below 0 (from damaged or cloud data) would add to the amount.
    if (value < 0) {
        engine::Log::Error("LocalData : refused to spend " + std::to_string(value) + " of " + key);
        return;
    }
    if (freeValue >= value) {
        freeValue = AddClamped(freeValue, -static_cast<std::int64_t>(value));
    } else {
        // Paid covers what free cannot: free 3, paid 10 and a price of 5 leave paid 8. Free is
        // zeroed afterwards because this sum still reads it.
        paidValue = ClampToInt32(static_cast<std::int64_t>(freeValue) + paidValue - value);
        freeValue = 0;
    }
    _valueChanged = true;
}

void LocalData_GOOD::SetData(int value, bool isfree) {
    (isfree ? freeValue : paidValue) = value;
    _valueChanged = true;
}

int LocalData_GOOD::GetValue() const {
    return ClampToInt32(static_cast<std::int64_t>(freeValue) + paidValue);
}
