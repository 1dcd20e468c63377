#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gameserver {

class MatchSession;
class ReplayRecording;

using PeerId = std::uint64_t;

// The matchmaking configurations.
enum class MatchType { NORMAL = 0, BOT = 1, TUTORIAL_BOT = 2, FRIEND = 3 };

const char* MatchTypeName(MatchType type);

// What a match needs from the server around it.
class MatchHost {
public:
    virtual ~MatchHost() = default;
    virtual void SendTo(PeerId peer, const std::string& payload) = 0;
    // Ends a connection for the match's own reasons; the match is not told again.
    virtual void ClosePeer(PeerId peer, const std::string& reason) = 0;
    // Every player has gone: the match may be dropped (the host drops it later, never during this call).
    virtual void OnMatchFinished(MatchSession& match) = 0;
    // Where a match that begins records its replay; nullptr when matches are not kept as replays (their
    // messages are then not recorded at all).
    virtual std::unique_ptr<ReplayRecording> BeginReplay() = 0;
};

}  // namespace gameserver
