#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

// What the match's search, connection and popups tell the lobby and the league, which sit on the
// floors above. The lobby and the composition root set them; an absent hook does nothing.
struct MatchHooks {
    // What the lobby is told, while it is open.
    enum class LobbyEvent {
        MATCH_START_RESULT,  // a ticket was accepted
        MATCH_SUCCESS,       // the ticket completed
        MATCH_CANCEL,        // the search ended without a match
        MATCH_TIME_OUT,      // a bot, tutorial-bot or friend search ran out of time
        GAME_START,          // the game server reported the match
        LOAD_GAME_PLAY,      // a waiting popup finished its success animation: the match loads
        REPLAY_SUCCESS,      // a replay was read and is ready to play
    };
    static inline std::function<void(LobbyEvent event)> lobby;
    // Whether the lobby is open.
    static inline std::function<bool()> lobbyOpen;
    // A popup that waits for a match (the matchmaking popup, or the friend-match popup) opened; the
    // lobby's home page keeps it to pass the search's events on.
    static inline std::function<void(engine::Ref<engine::Component> popup, bool friendMatch)>
        waitingPopupOpened;
    // The leaderboard takes the player's new score after a match.
    static inline std::function<void()> rankingScore;

    static void Lobby(LobbyEvent event) {
        if (lobby) lobby(event);
    }
    static bool LobbyOpen() { return lobbyOpen && lobbyOpen(); }
};
