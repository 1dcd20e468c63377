#pragma once

#include "data/LocalMetaData.h"

// A good (coins, gems, homeplates, trophies) of the GOOD table; Type holds the Type column and "GOOD".
class LocalMetaData_GOOD : public LocalMetaData {
public:
};
