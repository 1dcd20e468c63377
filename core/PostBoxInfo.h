#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MessageInfo.h"

// The post box as a web API answers it: notices ("mails") and gifts ("gifts") in one list, newest
// first. Nothing here grants anything: the records only describe what a server would give.
class PostBoxInfo {
public:
    std::vector<std::shared_ptr<MessageInfo>> listMessage;

    void SetData(const nlohmann::json& data);
    void SetMailData(const nlohmann::json& data);
    void SetGiftData(const nlohmann::json& data);
    void SortListByRecvDate();
};
