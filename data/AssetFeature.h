#pragma once

#include <string>

// Base of the descriptive records attached to an asset; `_type` names the kind.
class AssetFeature {
public:
    virtual ~AssetFeature();

    std::string _type;
};
