#include "core/DataParser.h"

void DataParser::Awake() {
    if (!ClaimInstance()) return;
}
