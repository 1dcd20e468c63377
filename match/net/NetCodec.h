#pragma once

#include <string>
#include <string_view>

#include "engine/Json.h"
#include "match/net/NetMsgBase.h"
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

// A received payload read once: its JSON and its MsgType. Then DecodeAs reads the record of that id.
struct DecodedPayload {
    engine::json::Json json;
    NetMsgType type = NetMsgType::NONE;
};

// False with a reason when the payload is not a JSON object with an integer MsgType.
bool DecodeHeader(std::string_view payload, DecodedPayload& out, std::string* error);

template <class T>
bool DecodeAs(const DecodedPayload& payload, T& out, std::string* error) {
    return engine::json::FromJson(payload.json, out, error);
}

// Both steps for a caller that expects one record.
template <class T>
bool DecodeMessage(std::string_view payload, T& out, std::string* error) {
    DecodedPayload decoded;
    if (!DecodeHeader(payload, decoded, error)) return false;
    return DecodeAs(decoded, out, error);
}

}  // namespace match::net
