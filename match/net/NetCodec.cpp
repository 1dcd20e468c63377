/*
 * Reads and writes the MsgType that decides which record a payload holds. DecodeHeader tries the
 * direct wire reader first and falls back to the JSON document parser, which supplies the error
 * text; PeekMsgType looks only at the first member.
 */
#include "match/net/NetCodec.h"

namespace match::net {

std::string PingPayload(NetMsgType type) {
    NetMsgBase ping;
    ping.MsgType = type;
    return WriteWire(ping);
}

bool DecodeHeader(std::string_view payload, DecodedPayload& out, std::string* error) {
    out.text = payload;
    NetMsgBase base;
    if (wire::Cursor(payload).Peek() == '{' && TryReadWire(payload, base)) {
        out.type = base.MsgType;
        return true;
    }
    engine::json::Json json;
    if (!engine::json::Parse(payload, json, error)) return false;
    if (!json.is_object()) {
        if (error) *error = "payload is not a JSON object";
        return false;
    }
    if (!engine::json::FromJson(json, base, error)) return false;
    out.type = base.MsgType;
    return true;
}

bool PeekMsgType(std::string_view payload, NetMsgType& type) {
    wire::Cursor in(payload);
    std::underlying_type_t<NetMsgType> value{};
    if (!in.Consume('{') || !in.Key("\"MsgType\"") || !wire::ReadInto(in, value)) return false;
    const char next = in.Peek();
    // Only a comma or closing brace may follow, so 1050.5 is not taken for 1050.
    if (next != ',' && next != '}') return false;
    type = static_cast<NetMsgType>(value);
    return true;
}

}  // namespace match::net
