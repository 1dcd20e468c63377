#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "match/net/TacticCard.h"

namespace gameserver {

// One message that crossed a player's connection (or a bot's seat), for playback.
struct ReplayEvent {
    bool IsServer = false;
    int HomeAway = 0;  // the sender of a client message, the receiver of a server message
    int MsgType = 0;
    std::string ReplayMsg;  // the message's JSON text
    std::int64_t Time = 0;  // ms from the start of the match
    DIAMOND_JSON(ReplayEvent, IsServer, HomeAway, MsgType, ReplayMsg, Time)
};

struct ReplayDeckData {
    std::vector<match::net::TacticCard> HomeTacticCardDeck;
    std::vector<match::net::TacticCard> AwayTacticCardDeck;
    int HomeTeamLv = 0;
    int AwayTeamLv = 0;
    DIAMOND_JSON(ReplayDeckData, HomeTacticCardDeck, AwayTacticCardDeck, HomeTeamLv, AwayTeamLv)
};

// The stored match; replayData and deckData hold JSON texts of their own.
struct ReplayTotalData {
    std::string replayData;
    int gameReplayId = 0;
    std::string deckData;
    std::string homeTeamName;
    std::string awayTeamName;
    std::int64_t crtDate = 0;  // ms since the epoch
    std::string homeCountry;
    std::string awayCountry;
    DIAMOND_JSON(ReplayTotalData, replayData, gameReplayId, deckData, homeTeamName, awayTeamName, crtDate,
                 homeCountry, awayCountry)
};

struct ReplayDocument {
    ReplayTotalData replay;
    DIAMOND_JSON(ReplayDocument, replay)
};

// Writes one replay document per finished match into <dir>/replays/, each file whole or not at all.
// Thread-safe.
class ReplayWriter {
public:
    explicit ReplayWriter(std::string dataDir);
    // Fills gameReplayId and crtDate, writes "replay-<id>.json"; returns the path, or "" after logging why
    // not.
    std::string Write(ReplayTotalData data);
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::atomic<int> nextId_{1};
};

}  // namespace gameserver
