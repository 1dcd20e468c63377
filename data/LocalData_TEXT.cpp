/*
 * Replaces the text and marks the record changed, even for equal text.
 */
#include "data/LocalData_TEXT.h"

void LocalData_TEXT::EditValue(std::string data) {
    value = std::move(data);
    _valueChanged = true;
}
