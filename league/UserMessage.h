#pragma once

#include <cstdint>
#include <string>

#include "data/LOCALDATA_TYPE.h"
#include "engine/Json.h"

// One mailbox message as it lies in the cloud node "Messages"/<player id>/<Title>: a change of
// one saved-data record, with an optional popup that tells the player.
class UserMessage {
public:
    std::string ID;
    std::string Title;
    std::string Text;
    bool ShowPopup = false;
    // What kind of record the message changes (LOCALDATA_TYPE as an integer).
    std::int32_t Type = static_cast<std::int32_t>(LOCALDATA_TYPE::NONE);
    // GOOD: set instead of add; the popup then shows the value without a plus sign.
    bool IsSet = false;
    std::string Key;
    std::string Value;

    UserMessage() = default;
    UserMessage(std::string id, std::string title, std::string text, bool showPopup, LOCALDATA_TYPE type,
                bool isSet, std::string key, std::string value);

    LOCALDATA_TYPE Kind() const;

    DIAMOND_JSON(UserMessage, ID, Title, Text, ShowPopup, Type, IsSet, Key, Value)
};
