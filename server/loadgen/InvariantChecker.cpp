/*
 * Checks the messages one client receives during a match against the rules of the game and against
 * each other. Reset prepares for a side, CheckTurnStart tests a dealt hand, and CheckPlayResult
 * tests a result against the one before it, which it keeps in previous_. Each result also sets
 * offense_, which tells the next CheckTurnStart which basic card to expect, so messages must be
 * passed in the order they arrived. Broken rules are collected as text in errors_ and checking
 * goes on, so one message can add several entries.
 */
#include "server/loadgen/InvariantChecker.h"

#include <cmath>

namespace loadgen {

using namespace match::net;

void InvariantChecker::Reset(TeamType side) {
    side_ = side;
    previous_ = SCPlayResult{};
    // The first result is compared with this made-up predecessor, so its inning must already be 1.
    // The away side bats first, hence the starting value of offense_.
    previous_.Inning = 1;
    results_ = 0;
    offense_ = side == TeamType::AWAY;
}

void InvariantChecker::Fail(const std::string& what) {
    // The number is that of the latest result counted, so a failure at a turn start carries the
    // number of the result before it, or 0 before the first.
    errors_.push_back("result " + std::to_string(results_) + ": " + what);
}

void InvariantChecker::CheckTurnStart(const SCTurnStart& start) {
    if (start.MyDrawCards.empty() || start.MyDrawCards.size() > 5) Fail("hand size out of 1..5");
    if (!start.MyDrawCards.empty()) {
        const TacticCard& basic = start.MyDrawCards[0];
        const char* expected = offense_ ? "CARD_WAITING" : "CARD_FASTBALL";
        if (basic.Name != expected) Fail("slot 0 is " + basic.Name + ", not the basic card " + expected);
        if (!basic.IsAvailable) Fail("slot 0 is not available");
    }
    for (const auto& card : start.MyDrawCards) {
        if (card.IsAvailable !=
            (card.IsCostAvailable && card.IsInstantAvailable && card.IsConditionAvailable)) {
            Fail("availability flags disagree for " + card.Name);
        }
        if (card.IsCostAvailable && card.Cost > start.RemainCost) Fail("cost flag wrong for " + card.Name);
    }
    // The whole part is what can be spent: a DisplayCost of 3.5 must come with a RemainCost of 3.
    if (start.RemainCost != static_cast<int>(std::floor(start.DisplayCost)))
        Fail("RemainCost is not the whole DisplayCost");
    if (start.RemainCost < 0 || start.RemainCost > 15) Fail("RemainCost out of 0..15");
}

void InvariantChecker::CheckPlayResult(const SCPlayResult& r) {
    ++results_;
    const SCPlayResult& p = previous_;
    auto num = [](auto v) { return std::to_string(static_cast<int>(v)); };

    if (static_cast<int>(r.PitchingResult) < 0 ||
        static_cast<int>(r.PitchingResult) >= kPitchingResultTypeCount) {
        Fail("PitchingResult out of range");
    }
    if (r.StrikeCount < 0 || r.StrikeCount > 2) Fail("StrikeCount " + num(r.StrikeCount));
    if (r.BallCount < 0 || r.BallCount > 3) Fail("BallCount " + num(r.BallCount));
    // A third out normally resets the count for the new half, so 3 can stand only on the final
    // result, where no half follows.
    if (r.OutCount < 0 || r.OutCount > 3 || (r.OutCount == 3 && !r.IsGameEnd))
        Fail("OutCount " + num(r.OutCount));
    if (r.Runners.size() != 4) Fail("runner records: " + num(r.Runners.size()));
    if (r.ReturnCost < 0) Fail("negative ReturnCost");

    // The card contest: DRAW exactly when no card fired, WIN when the receiver's fired.
    bool mine = r.MyUseTacticCard.IsActivateEffect, theirs = r.OpponentUseTacticCard.IsActivateEffect;
    if (mine && theirs) Fail("both cards fired");
    WinLoseDraw expected = mine ? WinLoseDraw::WIN : theirs ? WinLoseDraw::LOSE : WinLoseDraw::DRAW;
    if (r.BattleResult != expected)
        Fail("BattleResult " + num(r.BattleResult) + " but fired " + num(mine) + num(theirs));
    const TacticCard* fired = mine ? &r.MyUseTacticCard : theirs ? &r.OpponentUseTacticCard : nullptr;
    bool roulette = fired && fired->PF1Rate + fired->PF2Rate == 100;
    if (roulette ? (r.Dice < 1 || r.Dice > 100) : r.Dice != 0) Fail("Dice " + num(r.Dice));

    // Runners: stable slots, and the runs add to the batting side's score.
    int runs = 0, outs = 0;
    // After a side change the previous runners belong to the finished half, so each slot must
    // start without one. The first result has no real predecessor and is treated alike.
    bool newHalfBefore = p.IsOffensiveDefensiveChange || results_ == 1;
    for (std::size_t i = 0; i < r.Runners.size() && i < 4; ++i) {
        const RunnerInfo& now = r.Runners[i];
        if (now.IsRun()) ++runs;
        if (now.IsOut) ++outs;
        BaseType stood = BaseType::NONE;
        if (!newHalfBefore && i < p.Runners.size()) {
            const RunnerInfo& before = p.Runners[i];
            // A runner still stands in his slot only if he was not out and stopped on first,
            // second or third. A batter who went 0>2 must start the next result at 2 in the same
            // slot, while one who scored leaves it free.
            if (!before.IsOut && before.DestinationBase >= BaseType::B1 &&
                before.DestinationBase <= BaseType::B3) {
                stood = before.DestinationBase;
            }
        }
        if (stood != BaseType::NONE) {
            if (now.CurrentBase != stood) Fail("slot " + num(i) + " lost its runner");
            if (now.BattingOrder != p.Runners[i].BattingOrder)
                Fail("slot " + num(i) + " changed batting order");
        } else if (now.CurrentBase != BaseType::NONE) {
            Fail("slot " + num(i) + " has a runner from nowhere");
        }
    }
    // A strikeout leaves no runner record, so its out has to be added by hand.
    if (r.PitchingResult == PitchingResultType::STRIKE_OUT) ++outs;
    // The half is read from the previous result, because after a third out this one already names
    // the new half and the runs would go to the wrong side.
    bool homeBats = p.InningMode == InningMode::BOTTOM;
    int expectHome = p.HomeScore + (homeBats ? runs : 0);
    int expectAway = p.AwayScore + (homeBats ? 0 : runs);
    if (r.HomeScore != expectHome || r.AwayScore != expectAway) {
        Fail("score " + num(r.HomeScore) + "-" + num(r.AwayScore) + " expected " + num(expectHome) + "-" +
             num(expectAway));
    }

    if (r.IsOffensiveDefensiveChange) {
        if (p.OutCount + outs < 3) Fail("side change before three outs");
        if (r.StrikeCount || r.BallCount || r.OutCount) Fail("side change does not start at 0 counts");
        InningMode next = homeBats ? InningMode::TOP : InningMode::BOTTOM;
        if (r.InningMode != next) Fail("side change does not carry the new half");
        // Only the end of a bottom half moves the inning on: the top of 1 leads to the bottom of
        // 1, and that to the top of 2.
        int inning = p.Inning + (homeBats ? 1 : 0);
        if (r.Inning != inning) Fail("inning " + num(r.Inning) + " expected " + num(inning));
        if (r.IsInningChange != homeBats) Fail("IsInningChange wrong");
        if (r.IsGameEnd) Fail("side change on the final result");
    } else {
        if (r.IsInningChange) Fail("inning change without a side change");
        if (r.InningMode != p.InningMode || r.Inning != p.Inning) Fail("half changed without a side change");
        // Capped because a play can make more outs than remain: a double play with 2 out adds up
        // to 4 but is reported as 3.
        int expectOuts = std::min(3, p.OutCount + outs);
        if (r.OutCount != expectOuts) Fail("outs " + num(r.OutCount) + " expected " + num(expectOuts));
    }
    if (r.IsGameEnd) {
        int mineScore = side_ == TeamType::HOME ? r.HomeScore : r.AwayScore;
        int theirScore = side_ == TeamType::HOME ? r.AwayScore : r.HomeScore;
        WinLoseDraw game = mineScore > theirScore   ? WinLoseDraw::WIN
                           : mineScore < theirScore ? WinLoseDraw::LOSE
                                                    : WinLoseDraw::DRAW;
        if (r.GameResult != game) Fail("GameResult " + num(r.GameResult) + " expected " + num(game));
    } else if (r.IsMercyRule) {
        Fail("mercy rule flag before the game end");
    }

    // Must come after the comparisons, since p refers to previous_ and would otherwise show this
    // same result.
    previous_ = r;
    bool homeBatsNow = r.InningMode == InningMode::BOTTOM;
    // True when this side bats next: for the away side in a top half both comparisons are false,
    // so they are equal.
    offense_ = (side_ == TeamType::HOME) == homeBatsNow;
}

}  // namespace loadgen
