#pragma once

#include <string>
#include <string_view>

#include "engine/Json.h"
#include "match/net/NetMsgBase.h"
#include "match/net/WireReader.h"
#include "match/net/WireWriter.h"

namespace match::net {

// Payload of a message: the record as compact JSON with "MsgType" set to `type`.
template <class T>
std::string EncodeMessage(NetMsgType type, T msg) {
    msg.MsgType = type;
    return WriteWire(msg);
}

// The same with the record's own id.
template <class T>
std::string EncodeMessage(const T& msg) {
    return EncodeMessage(T::kType, msg);
}

// The ping payloads: exactly {"MsgType":1055} and {"MsgType":3058}.
std::string PingPayload(NetMsgType type);

// A received payload whose MsgType has been read. Then DecodeAs reads the record of that id.
struct DecodedPayload {
    std::string_view text;  // the payload read, which must outlive this
    NetMsgType type = NetMsgType::NONE;
};

// False with a reason when the payload is not a JSON object with an integer MsgType.
bool DecodeHeader(std::string_view payload, DecodedPayload& out, std::string* error);

// The MsgType of a payload whose first member is "MsgType" with a plain integer, as peers write it,
// read without looking further. For a reader that then reads every payload it takes with DecodeAs,
// which checks all of it; false when the payload does not start so (DecodeHeader then decides).
bool PeekMsgType(std::string_view payload, NetMsgType& type);

// Plain payloads are read straight from the text; the document reader takes the rest and has the
// last word on what is refused.
template <class T>
bool DecodeAs(const DecodedPayload& payload, T& out, std::string* error) {
    if (TryReadWire(payload.text, out)) return true;
    return engine::json::Read(payload.text, out, error);
}

// Both steps for a caller that expects one record.
template <class T>
bool DecodeMessage(std::string_view payload, T& out, std::string* error) {
    DecodedPayload decoded;
    if (!DecodeHeader(payload, decoded, error)) return false;
    return DecodeAs(decoded, out, error);
}

}  // namespace match::net
