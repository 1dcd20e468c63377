/*
 * Turns a recorded message back into a typed one and passes it to the replay manager.
 * DeserializeMsg picks the record type from MsgType, parses ReplayMsg into a local object and
 * calls the matching manager operation, so the manager is reached only after a successful parse.
 */
#include "match/replay/ReplayEvent.h"

#include "engine/Log.h"
#include "match/net/NetMsgType.h"
#include "match/replay/ReplayManager.h"
#include "match/replay/ReplayMessages.h"

using match::net::NetMsgType;
using match::net::TeamType;

namespace {
// The caller's message type selects T; the number is passed only to name the message in the error
// log.
template <class T>
bool Read(const std::string& text, T& out, int type) {
    std::string error;
    if (engine::json::Read(text, out, &error)) return true;
    engine::Log::Error("replay: message " + std::to_string(type) + " does not read: " + error);
    return false;
}
}  // namespace

bool ReplayEvent::DeserializeMsg(ReplayManager& manager) const {
    // HomeAway stores the numeric value of TeamType. Only the operations that must tell the two
    // teams apart are given it.
    const auto side = static_cast<TeamType>(HomeAway);
    switch (static_cast<NetMsgType>(MsgType)) {
        case NetMsgType::CS_TurnReady: {
            ReplayCSTurnReady msg;
            // Read has already logged the failure, so the caller only needs the false result.
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnSendTurnReadyReplay(msg);
            return true;
        }
        case NetMsgType::CS_Play: {
            ReplayCSPlay msg;
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnSendPlayReplay(msg, side);
            return true;
        }
        case NetMsgType::CS_Chat: {
            ReplayCSChat msg;
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnSendChatReplay(msg);
            return true;
        }
        case NetMsgType::SC_TurnStart: {
            ReplaySCTurnStart msg;
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnTurnReadyReplay(msg, side);
            return true;
        }
        case NetMsgType::SC_PlayResult: {
            ReplaySCPlayResult msg;
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnPlayResultReplay(msg, side);
            return true;
        }
        case NetMsgType::SC_ExitOpponent: {
            ReplaySCExitOpponent msg;
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnExitOpponentReplay(msg);
            return true;
        }
        case NetMsgType::SC_Chat: {
            ReplaySCChat msg;
            if (!Read(ReplayMsg, msg, MsgType)) return false;
            manager.OnChatReplay(msg, side);
            return true;
        }
        default:
            // True means that no parse failed, not that something was played, so a caller cannot
            // use it to count replayed messages.
            return true;
    }
}
