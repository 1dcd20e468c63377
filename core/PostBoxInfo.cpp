/*
 * Turns a JSON answer into one list of messages, newest first. SetData clears the list, appends
 * notices and then gifts, and sorts last. SetMailData and SetGiftData only append, so a caller
 * using them directly has to clear and sort itself.
 */
#include "core/PostBoxInfo.h"

#include <algorithm>

#include "core/GiftInfo.h"
#include "core/NoticeInfo.h"
#include "engine/Log.h"

namespace {
template <class T>
void ReadArray(const nlohmann::json& data, const char* name, std::vector<std::shared_ptr<MessageInfo>>& out) {
    if (!data.is_object()) return;
    auto it = data.find(name);
    if (it == data.end() || !it->is_array()) return;
    for (const auto& element : *it) {
        if (element.is_null()) continue;
        auto record = std::make_shared<T>();
        std::string error;
        // A record that cannot be read is skipped alone; the rest of the array still arrives.
        if (!engine::json::FromJson(element, *record, &error)) {
            engine::Log::Warning(std::string("post box: a record of ") + name + " is left out: " + error);
            continue;
        }
        out.push_back(std::move(record));
    }
}
}  // namespace

void PostBoxInfo::SetData(const nlohmann::json& data) {
    listMessage.clear();
    SetMailData(data);
    SetGiftData(data);
    SortListByRecvDate();
}

void PostBoxInfo::SetMailData(const nlohmann::json& data) {
    ReadArray<NoticeInfo>(data, "mails", listMessage);
}

void PostBoxInfo::SetGiftData(const nlohmann::json& data) {
    ReadArray<GiftInfo>(data, "gifts", listMessage);
}

void PostBoxInfo::SortListByRecvDate() {
    // The stable sort keeps notices ahead of gifts with the same date, as SetData appends them in
    // that order.
    std::stable_sort(listMessage.begin(), listMessage.end(),
                     [](const auto& a, const auto& b) { return a->recvDate > b->recvDate; });
}
