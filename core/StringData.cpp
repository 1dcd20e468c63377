/*
 * Builds a row through the two-argument TibUtil getter, the overload that returns an empty
 * optional instead of a substitute string.
 */
#include "core/StringData.h"

#include "core/TibUtil.h"

StringData::StringData(const nlohmann::json& row)
    : ID(TibUtil::GetStringJsonData(row, idStr)),
      KO(TibUtil::GetStringJsonData(row, koStr)),
      TW(TibUtil::GetStringJsonData(row, twStr)),
      JA(TibUtil::GetStringJsonData(row, jaStr)),
      ES(TibUtil::GetStringJsonData(row, esStr)),
      EN(TibUtil::GetStringJsonData(row, enStr)) {}
