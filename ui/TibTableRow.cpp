/*
 * Places a row below a given edge: -30 with an offset of 5 gives -35.
 */
#include "ui/TibTableRow.h"

#include "engine/GameObject.h"

void TibTableRow::ResetPosition(float newPositionY) {
    auto p = transform().LocalPosition();
    p.y = newPositionY - static_cast<float>(_offsetY);
    transform().SetLocalPosition(p);
}
