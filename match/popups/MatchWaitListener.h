#pragma once

// What a popup that waits for a match (the matchmaking popup, the friend-match popup) answers
// while a search runs. The lobby's home page passes each matchmaking and game-server event to the
// one that is open.
class MatchWaitListener {
public:
    virtual ~MatchWaitListener() = default;

    // The search was just asked for: the cancel control stays hidden until the ticket is accepted.
    virtual void OnBeginMatchStart() {}
    // A ticket was accepted: the search is on and may be cancelled.
    virtual void OnMatchStartResult() {}
    // The ticket completed; the client connects to the game server next.
    virtual void OnMatchSuccess() {}
    // The search ended without a match (cancelled, failed, refused or stopped).
    virtual void OnMatchCancel() {}
    // A bot, tutorial-bot or friend search ran out of time.
    virtual void OnMatchTimeOut() {}
    // The game server reported the match: both players are in.
    virtual void OnGameStart() {}
};
