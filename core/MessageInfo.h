#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/AssetCnt.h"
#include "engine/Json.h"

namespace engine::json {
// The goods of a post-box message: {"assetCode", "cnt"}.
template <>
struct Mapper<AssetCnt> {
    static OrderedJson Write(const AssetCnt& value) {
        return OrderedJson{{"assetCode", value.assetCode}, {"cnt", value.cnt}};
    }
    static bool Read(const Json& j, AssetCnt& out, const Path& path, std::string* error) {
        if (!j.is_object()) return Fail(path, "expected object", error);
        AssetCnt read = out;
        auto code = FindKey(j, "assetCode");
        if (code != j.end() && !code->is_null() &&
            !Mapper<std::string>::Read(*code, read.assetCode, path.Member("assetCode"), error))
            return false;
        auto cnt = FindKey(j, "cnt");
        if (cnt != j.end() && !Mapper<std::int32_t>::Read(*cnt, read.cnt, path.Member("cnt"), error))
            return false;
        out = std::move(read);
        return true;
    }
};
}  // namespace engine::json

// A message of the web-API post box: text, dates and the goods it carries.
class MessageInfo {
public:
    std::string content;
    std::string title;
    std::int64_t expireDate = 0;
    std::int64_t recvDate = 0;
    std::optional<std::vector<AssetCnt>> assetCnts;

    virtual ~MessageInfo() = default;
    // The count of the first entry of `assetCode`; 0 without one.
    int GetGiftAssetCnt(const std::string& assetCode) const;

    DIAMOND_JSON(MessageInfo, content, title, expireDate, recvDate, assetCnts)
};
