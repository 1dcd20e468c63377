#include "match/replay/ReplayTotalData.h"

#include <utility>

#include "match/net/NetEnums.h"
#include "match/net/NetMsgType.h"

namespace {

// A turn's two server messages of one kind (turn start, play result) are played home first: the
// home team's drive the screen and the stored result that both boards read. Documents written
// before the server kept that order have them in seat order, side by side at the same time.
void HomeFirst(std::vector<ReplayEvent>& events) {
    using match::net::NetMsgType;
    using match::net::TeamType;
    constexpr int kHome = static_cast<int>(TeamType::HOME);
    constexpr int kAway = static_cast<int>(TeamType::AWAY);
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        ReplayEvent& a = events[i];
        ReplayEvent& b = events[i + 1];
        const bool paired = a.MsgType == b.MsgType && a.Time == b.Time &&
                            (a.MsgType == static_cast<int>(NetMsgType::SC_TurnStart) ||
                             a.MsgType == static_cast<int>(NetMsgType::SC_PlayResult));
        if (paired && a.HomeAway == kAway && b.HomeAway == kHome) {
            std::swap(a, b);
            ++i;
        }
    }
}

}  // namespace

bool ReplayTotalData::ConvertData(std::string* error) {
    std::vector<ReplayEvent> events;
    std::string why;
    if (!engine::json::Read(replayData, events, &why)) {
        if (error) *error = "replayData: " + why;
        return false;
    }
    ReplayDeckData decks;
    if (!engine::json::Read(deckData, decks, &why)) {
        if (error) *error = "deckData: " + why;
        return false;
    }
    HomeFirst(events);
    convertedReplayData = std::move(events);
    convertedDeckData = std::move(decks);
    return true;
}
