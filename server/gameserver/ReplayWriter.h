#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "match/net/TacticCard.h"
#include "server/gameserver/ReplayRecording.h"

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

// Where the replay documents go: <dir>/replays/, one "replay-<id>.json" per finished match, each file
// whole or not at all. A match records into a file of its own as it plays (ReplayRecording), named
// "recording-<n>.part" until it is finished. Thread-safe.
class ReplayWriter {
public:
    // Makes the folder; continues the numbering after the documents there and removes the recordings a
    // stopped server left unfinished.
    explicit ReplayWriter(std::string dataDir);
    // A new recording, or nullptr when there is no folder.
    std::unique_ptr<ReplayRecording> Begin();
    const std::string& Folder() const { return folder_; }

    // The next document id, and the final path of a document.
    int NextId() { return nextId_++; }
    std::string PathOf(int gameReplayId) const;

private:
    std::string folder_;
    std::atomic<int> nextId_{1};
    std::atomic<std::uint64_t> nextRecording_{1};
};

}  // namespace gameserver
