#pragma once

#include <string>

#include "data/LocalMetaData.h"

// A shop product of the PRODUCT table, by exchange id; Type holds the Type column ("PACK" or
// "GOOD": what buying the exchange does) and "PRODUCT".
class LocalMetaData_PRODUCT : public LocalMetaData {
public:
    std::string ExchangeID;
};
