#pragma once

#include "core/MessageInfo.h"

// A gift of the post box.
class GiftInfo : public MessageInfo {
public:
    std::int32_t teamGiftId = 0;

    DIAMOND_JSON_DERIVED(GiftInfo, MessageInfo, teamGiftId)
};
