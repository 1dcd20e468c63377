#pragma once

#include "core/MessageInfo.h"

// A notice of the post box.
class NoticeInfo : public MessageInfo {
public:
    std::int32_t mailId = 0;
    std::string url;
    bool isNew = false;

    DIAMOND_JSON_DERIVED(NoticeInfo, MessageInfo, mailId, url, isNew)
};
