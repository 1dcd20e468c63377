#pragma once

#include <cstdint>

namespace match::net {

// Message ids as written in "MsgType": client ids 1047..1055, server ids 3047..3058.
enum class NetMsgType : std::int32_t {
    NONE = 0,
    CS_Login = 1047,
    CS_MatchStart = 1048,
    CS_TurnReady = 1049,
    CS_Play = 1050,
    CS_Chat = 1051,
    CS_RematchRequest = 1052,
    CS_RematchReady = 1053,
    CS_ExtraHomeplateReward = 1054,
    CS_Ping = 1055,
    SC_LoginResult = 3047,
    SC_MatchSuccess = 3048,
    SC_TurnStart = 3049,
    SC_PlayResult = 3050,
    SC_ExitOpponent = 3051,
    SC_Chat = 3052,
    SC_RematchRequest = 3053,
    SC_RematchAccept = 3054,
    SC_RematchSuccess = 3055,
    SC_RematchFail = 3056,
    SC_ExtraHomeplateReward = 3057,
    SC_Ping = 3058,
};

// True for the ids a client sends (what a server accepts).
constexpr bool IsClientMsgType(NetMsgType t) {
    auto v = static_cast<std::int32_t>(t);
    return v >= 1047 && v <= 1055;
}

// True for the ids a server sends (what a client accepts).
constexpr bool IsServerMsgType(NetMsgType t) {
    auto v = static_cast<std::int32_t>(t);
    return v >= 3047 && v <= 3058;
}

const char* NetMsgTypeName(NetMsgType t);

}  // namespace match::net
