/*
 * Describes the one-column table of handled players, built on the first call.
 */
#include "league/mailtool/Error_2021_8_3_SendRecord.h"

const SqlTable& Error_2021_8_3_SendRecord::SqlSchema() {
    static const SqlTable table{"Error_2021_8_3_SendRecord", {{"Id", SqlColumn::Type::Text}}};
    return table;
}
