#pragma once

#include "engine/Component.h"

// One row of a TibTable, with an extra gap above it.
class TibTableRow : public engine::Component {
public:
    explicit TibTableRow(int offsetY = 0) : _offsetY(offsetY) {}

    int OffsetY() const { return _offsetY; }
    void SetOffsetY(int offsetY) { _offsetY = offsetY; }
    // Local y := newPositionY - OffsetY; x and z stay.
    void ResetPosition(float newPositionY);

private:
    int _offsetY = 0;
};
