/*
 * Describes the one-column table of handled players, built on the first call.
 */
#include "league/mailtool/Error_2021_6_3_ResetRecord.h"

const SqlTable& Error_2021_6_3_ResetRecord::SqlSchema() {
    static const SqlTable table{"Error_2021_6_3_ResetRecord", {{"Id", SqlColumn::Type::Text}}};
    return table;
}
