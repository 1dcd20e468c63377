/*
 * Gives table rows an exact, case-sensitive search of their type words.
 */
#include "data/LocalMetaData.h"

#include <algorithm>

LocalMetaData::~LocalMetaData() = default;

bool LocalMetaData::HasType(std::string_view type) const {
    return std::find(Type.begin(), Type.end(), type) != Type.end();
}
