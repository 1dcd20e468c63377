/*
 * Describes the one-column cache table of user ids, built on the first call.
 */
#include "league/UserName.h"

const SqlTable& UserName::SqlSchema() {
    static const SqlTable table{"UserName", {{"_UserName", SqlColumn::Type::Text}}};
    return table;
}
