#pragma once

// Kinds of saved-data record. The numbers are written into every saved-data file and into the
// cloud document, so they never change.
enum class LOCALDATA_TYPE : int {
    GOOD = 0,
    CARD = 1,
    DECK = 2,
    PRICE = 3,
    TICKET = 4,
    TEXT = 5,
    NONE = 6,
};

const char* LocalDataTypeName(LOCALDATA_TYPE type);
