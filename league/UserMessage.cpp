/*
 * Builds a mailbox message and reads its stored integer kind back as the enum.
 */
#include "league/UserMessage.h"

UserMessage::UserMessage(std::string id, std::string title, std::string text, bool showPopup,
                         LOCALDATA_TYPE type, bool isSet, std::string key, std::string value)
    : ID(std::move(id)),
      Title(std::move(title)),
      Text(std::move(text)),
      ShowPopup(showPopup),
      Type(static_cast<std::int32_t>(type)),
      IsSet(isSet),
      Key(std::move(key)),
      Value(std::move(value)) {}

LOCALDATA_TYPE UserMessage::Kind() const {
    // A stored number below 0 or above NONE counts as NONE, so the cast below sees only numbers
    // from 0 to NONE.
    if (Type < 0 || Type > static_cast<std::int32_t>(LOCALDATA_TYPE::NONE)) return LOCALDATA_TYPE::NONE;
    return static_cast<LOCALDATA_TYPE>(Type);
}
