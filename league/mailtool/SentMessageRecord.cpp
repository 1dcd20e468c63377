/*
 * Describes the three text columns that together identify one sent message, in the same order as
 * ToSqlRow.
 */
#include "league/mailtool/SentMessageRecord.h"

const SqlTable& SentMessageRecord::SqlSchema() {
    static const SqlTable table{"SentMessageRecord",
                                {{"Campaign", SqlColumn::Type::Text},
                                 {"Id", SqlColumn::Type::Text},
                                 {"Title", SqlColumn::Type::Text}}};
    return table;
}
