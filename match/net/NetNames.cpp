/*
 * Maps message ids and pitching results to constant text for display. Both functions return
 * pointers to static storage, which callers must not free, and give "UNKNOWN" for a value outside
 * the enum, such as one cast from an arbitrary integer.
 */
#include "match/net/NetEnums.h"
#include "match/net/NetMsgType.h"

namespace match::net {

const char* NetMsgTypeName(NetMsgType t) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out an id added without a name; a value matching no case falls through to the last return.
    switch (t) {
        case NetMsgType::NONE:
            return "NONE";
        case NetMsgType::CS_Login:
            return "CS_Login";
        case NetMsgType::CS_MatchStart:
            return "CS_MatchStart";
        case NetMsgType::CS_TurnReady:
            return "CS_TurnReady";
        case NetMsgType::CS_Play:
            return "CS_Play";
        case NetMsgType::CS_Chat:
            return "CS_Chat";
        case NetMsgType::CS_RematchRequest:
            return "CS_RematchRequest";
        case NetMsgType::CS_RematchReady:
            return "CS_RematchReady";
        case NetMsgType::CS_ExtraHomeplateReward:
            return "CS_ExtraHomeplateReward";
        case NetMsgType::CS_Ping:
            return "CS_Ping";
        case NetMsgType::SC_LoginResult:
            return "SC_LoginResult";
        case NetMsgType::SC_MatchSuccess:
            return "SC_MatchSuccess";
        case NetMsgType::SC_TurnStart:
            return "SC_TurnStart";
        case NetMsgType::SC_PlayResult:
            return "SC_PlayResult";
        case NetMsgType::SC_ExitOpponent:
            return "SC_ExitOpponent";
        case NetMsgType::SC_Chat:
            return "SC_Chat";
        case NetMsgType::SC_RematchRequest:
            return "SC_RematchRequest";
        case NetMsgType::SC_RematchAccept:
            return "SC_RematchAccept";
        case NetMsgType::SC_RematchSuccess:
            return "SC_RematchSuccess";
        case NetMsgType::SC_RematchFail:
            return "SC_RematchFail";
        case NetMsgType::SC_ExtraHomeplateReward:
            return "SC_ExtraHomeplateReward";
        case NetMsgType::SC_Ping:
            return "SC_Ping";
    }
    return "UNKNOWN";
}

const char* PitchingResultTypeName(PitchingResultType t) {
    // Indexed by the enumerator's value, so the order must follow PitchingResultType from 0:
    // HOMERUN is 9 and the tenth entry. Raising the count without adding a string leaves a null
    // pointer in the new slot.
    static const char* const kNames[kPitchingResultTypeCount] = {
        "NONE",       "STRIKE",     "BALL",           "FOUR_BALL",  "STRIKE_OUT",    "OUT",
        "HIT",        "DOUBLE_HIT", "TRIPLE_HIT",     "HOMERUN",    "DOUBLE_PLAY",   "INTENTIONAL_WALK",
        "PICK_OFF",   "PITCH_OUT",  "SACRIFICE_BUNT", "HIT_RUN",    "STEAL_BASE",    "FULL_COUNT",
        "TWO_STRIKE", "DEAD_BALL",  "THREE_BALL",     "WILD_PITCH", "PICK_OFF_FAIL", "PITCH_OUT_FAIL"};
    auto v = static_cast<int>(t);
    // Both bounds are checked before indexing: -1 and 24 give "UNKNOWN", 23 gives
    // "PITCH_OUT_FAIL".
    return v >= 0 && v < kPitchingResultTypeCount ? kNames[v] : "UNKNOWN";
}

}  // namespace match::net
