/*
 * Plays a recorded match by feeding its events back as if they had just been sent or received.
 * SendNextReplayEvent runs a millisecond clock, and each due event calls one of the handlers below
 * through DeserializeMsg. Both teams' messages are in the recording, so each handler picks the
 * board by side, while the shared match state follows the home side's messages only.
 */
#include "match/ReplayManager.h"

#include "core/GlobalData.h"
#include "engine/Time.h"
#include "match/CardDeckBoard.h"
#include "match/ReplayTotalData.h"
#include "match/UIMainGame.h"

using match::net::TeamType;

std::shared_ptr<const ReplayTotalData> ReplayManager::Replay() const {
    // A replay set on this manager wins over the one in GlobalData.
    if (_replay) return _replay;
    auto* data = GlobalData::Instance();
    return data ? data->ReplayTotalData() : nullptr;
}

engine::Routine ReplayManager::SendNextReplayEvent() {
    // Held for the whole run: a replay stored meanwhile does not pull the events away.
    const std::shared_ptr<const ReplayTotalData> replay = Replay();
    if (!replay) co_return;
    const auto& events = replay->convertedReplayData;
    const auto count = static_cast<int>(events.size());
    // Index and clock are members, so a routine started again continues where the last one
    // stopped.
    while (_replayEventIndex < count) {
        const ReplayEvent& next = events[static_cast<std::size_t>(_replayEventIndex)];
        // At most one event goes out per frame: three events due at 500 take three frames, in list
        // order. An event that is not yet due also holds back those behind it.
        if (_passedReplayTime >= next.Time) {
            ++_replayEventIndex;
            next.DeserializeMsg(*this);
        }
        // Whole milliseconds only: a frame of 0.0166 seconds adds 16.
        _passedReplayTime += static_cast<std::int64_t>(engine::Time::DeltaTime() * 1000.0f);
        co_await engine::NextFrame();
    }
}

void ReplayManager::OnSendTurnReadyReplay(const ReplayCSTurnReady& /*message*/) {
    if (auto* screen = UIMainGame()) screen->OnSendTurnReady();
}

void ReplayManager::OnSendChatReplay(const ReplayCSChat& /*message*/) {
    if (auto* screen = UIMainGame()) screen->OnSendChat();
}

void ReplayManager::OnSendPlayReplay(const ReplayCSPlay& message, TeamType side) {
    auto* screen = UIMainGame();
    if (!screen) return;
    CardDeckBoard* board = side == TeamType::HOME   ? screen->DeckBoardHome()
                           : side == TeamType::AWAY ? screen->DeckBoardAway()
                                                    : nullptr;
    if (board) board->OnSelectCard(message.UseTacticCard);
}

void ReplayManager::OnTurnReadyReplay(const ReplaySCTurnStart& message, TeamType side) {
    auto* screen = UIMainGame();
    if (side == TeamType::AWAY) {
        if (auto* board = screen ? screen->DeckBoardAway() : nullptr) board->OnTurnReady(message);
    } else if (side == TeamType::HOME) {
        if (auto* board = screen ? screen->DeckBoardHome() : nullptr) board->OnTurnReady(message);
        // Only the home message reaches the base handler, so a turn recorded for both teams
        // updates the match state and screen once.
        OnTurnReady(message);
    }
}

void ReplayManager::OnPlayResultReplay(const ReplaySCPlayResult& message, TeamType side) {
    auto* screen = UIMainGame();
    CardDeckBoard* board = nullptr;
    if (side == TeamType::AWAY) {
        board = screen ? screen->DeckBoardAway() : nullptr;
    } else if (side == TeamType::HOME) {
        _playResultMsg = message;
        // The final result settles the replay; an exit notice after it changes nothing.
        if (message.IsGameEnd) _settledByFinalResult = TrySettle();
        board = screen ? screen->DeckBoardHome() : nullptr;
    }
    // The home result is already stored and settled by now, even without a screen.
    if (!board) return;
    // The cost is set first, so it is in place when the card calls run.
    board->ReturnCost(message.ReturnCost);
    board->SetResultTacticCard(message.MyUseTacticCard);
    board->MoveResultCard();
}

void ReplayManager::OnChatReplay(const ReplaySCChat& message, TeamType side) {
    auto* screen = UIMainGame();
    if (!screen) return;
    // A chat the away team received was the home player's, and the other way round.
    if (side == TeamType::AWAY) screen->ShowEmoticonHome(message.EmoticonIndex);
    if (side == TeamType::HOME) screen->ShowEmoticonAway(message.EmoticonIndex);
}

void ReplayManager::OnExitOpponentReplay(const ReplaySCExitOpponent& /*message*/) {
    // An exit after the final result finds the match settled and shows no second popup.
    if (TrySettle()) OnOpponentExit();
}
