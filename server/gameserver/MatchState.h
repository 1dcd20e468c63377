#pragma once

#include <array>
#include <vector>

#include "engine/Random.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"
#include "match/net/TacticCard.h"
#include "server/gameserver/EffectTable.h"
#include "server/gameserver/ServerSettings.h"

namespace gameserver {

using match::net::BaseType;
using match::net::InningMode;
using match::net::PitchingResultType;
using match::net::RunnerInfo;
using match::net::SCPlayResult;
using match::net::SCTurnStart;
using match::net::TacticCard;
using match::net::TeamType;
using match::net::WinLoseDraw;

constexpr int SideIndex(TeamType t) {
    return t == TeamType::HOME ? 0 : 1;
}

// The rules of one match, free of any connection or clock: costs, hands, the card contest, the pitch,
// runners, counts, score, innings and the game end. All chance comes from the generator it is given.
class MatchState {
public:
    MatchState(const ServerSettings& settings, const EffectTable& effects, std::vector<TacticCard> homeDeck,
               std::vector<TacticCard> awayDeck, engine::RandomGenerator& random);

    // Opens the next turn: refills both costs (not before the first turn) and deals both hands.
    void BeginTurn();
    SCTurnStart TurnStartFor(TeamType side) const;
    // The dealt hand as the side's turn start shows it: the basic card first.
    std::vector<TacticCard> Hand(TeamType side) const;
    const std::vector<TacticCard>& Deck(TeamType side) const { return decks_[SideIndex(side)]; }

    // The slot of the dealt hand that a client's card stands for: the first dealt card of that name when it
    // is available, else 0 (the basic card). `refused` is set when the card did not count as sent.
    int SlotForPlayedCard(TeamType side, const TacticCard& sent, bool* refused) const;

    // Resolves the turn with the given hand slots. Afterwards LastResult(side) holds each side's result.
    void Resolve(int homeSlot, int awaySlot);
    const SCPlayResult& LastResult(TeamType receiver) const { return results_[SideIndex(receiver)]; }

    // The match ends now because `leaver` left: the other side wins.
    void Forfeit(TeamType leaver);

    bool IsOver() const { return over_; }
    WinLoseDraw GameResultFor(TeamType side) const;
    TeamType Batting() const { return half_ == InningMode::TOP ? TeamType::AWAY : TeamType::HOME; }
    TeamType Fielding() const { return half_ == InningMode::TOP ? TeamType::HOME : TeamType::AWAY; }
    int Turn() const { return turn_; }
    int Inning() const { return inning_; }
    InningMode Half() const { return half_; }
    int Outs() const { return outs_; }
    int Score(TeamType side) const { return score_[SideIndex(side)]; }
    float Cost(TeamType side) const { return cost_[SideIndex(side)]; }
    bool RunnerOn(BaseType base) const { return SlotAt(base) >= 0; }

    // Puts runners on the given bases (B1, B2, B3) with the count and outs given, in the current half;
    // then PlayMove plays one move and returns the shared part of its result. For tests and tools.
    void SetSituation(std::array<bool, 3> bases, int strikes, int balls, int outs);
    SCPlayResult PlayMove(Move move);

    // Whether a card's own play condition holds in the current situation.
    bool ConditionHolds(const TacticCard& card) const;
    const CardEffect* EffectOf(const TacticCard& card) const;
    bool IsEffectCard(const TacticCard& card) const;

private:
    struct Slot {
        bool used = false;
        int order = 0;
        BaseType base = BaseType::NONE;
    };
    // A dealt card: its place in the deck and what allowed it when it was dealt. A hand is read only
    // until the turn resolves, and its cards are the deck's as they stand until then.
    struct Dealt {
        int deckIndex = 0;
        bool costAvailable = false;
        bool instantAvailable = false;
        bool conditionAvailable = false;
        bool Available() const { return costAvailable && instantAvailable && conditionAvailable; }
    };

    void Deal(TeamType side);
    Dealt DealCard(TeamType side, int deckIndex) const;
    TacticCard CardInHand(int side, const Dealt& dealt) const;
    int SlotAt(BaseType base) const;
    // Applies a pitching outcome to the bases, counts and score; fills the shared part of `out`.
    void ApplyOutcome(Move move, SCPlayResult& out);
    void EndHalfOrGame(SCPlayResult& out, bool halfOver);
    void FinishGame(SCPlayResult& out);

    const ServerSettings& settings_;
    const EffectTable& effects_;
    engine::RandomGenerator& random_;

    std::array<std::vector<TacticCard>, 2> decks_;
    std::array<std::vector<Dealt>, 2> hands_;
    std::array<float, 2> cost_{};
    std::array<int, 2> instantsThisHalf_{};
    std::array<int, 2> score_{};
    std::array<int, 2> nextBatter_{1, 1};
    std::array<Slot, 4> slots_{};
    std::array<SCPlayResult, 2> results_;

    int turn_ = 0;
    int inning_ = 1;
    InningMode half_ = InningMode::TOP;
    int strikes_ = 0;
    int balls_ = 0;
    int outs_ = 0;
    bool over_ = false;
    int batterSlotThisPlay_ = -1;
    std::array<WinLoseDraw, 2> gameResult_{WinLoseDraw::NONE, WinLoseDraw::NONE};
};

}  // namespace gameserver
