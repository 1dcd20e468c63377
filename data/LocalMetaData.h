#pragma once

#include <string>
#include <string_view>
#include <vector>

// A row of a game table: its code, its attribute words, the string-table id of its name and its
// sprite. Rows are read-only once loaded.
class LocalMetaData {
public:
    virtual ~LocalMetaData();

    std::string AssetCode;
    std::vector<std::string> Type;
    std::string Name;
    std::string ImageName;

    bool HasType(std::string_view type) const;
};
