#include "match/net/NetCodec.h"

namespace match::net {

std::string PingPayload(NetMsgType type) {
    NetMsgBase ping;
    ping.MsgType = type;
    return engine::json::Write(ping);
}

bool DecodeHeader(std::string_view payload, DecodedPayload& out, std::string* error) {
    if (!engine::json::Parse(payload, out.json, error)) return false;
    if (!out.json.is_object()) {
        if (error) *error = "payload is not a JSON object";
        return false;
    }
    NetMsgBase base;
    if (!engine::json::FromJson(out.json, base, error)) return false;
    out.type = base.MsgType;
    return true;
}

}  // namespace match::net
