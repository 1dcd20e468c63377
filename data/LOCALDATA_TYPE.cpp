/*
 * Gives each record kind its name as text, for instance for log messages; a number outside the
 * enum passes the switch and also gives "NONE".
 */
#include "data/LOCALDATA_TYPE.h"

const char* LocalDataTypeName(LOCALDATA_TYPE type) {
    switch (type) {
        case LOCALDATA_TYPE::GOOD:
            return "GOOD";
        case LOCALDATA_TYPE::CARD:
            return "CARD";
        case LOCALDATA_TYPE::DECK:
            return "DECK";
        case LOCALDATA_TYPE::PRICE:
            return "PRICE";
        case LOCALDATA_TYPE::TICKET:
            return "TICKET";
        case LOCALDATA_TYPE::TEXT:
            return "TEXT";
        case LOCALDATA_TYPE::NONE:
            return "NONE";
    }
    return "NONE";
}
