#pragma once

#include <vector>

#include "match/net/NetEnums.h"
#include "match/net/NetMsgBase.h"
#include "match/net/RunnerInfo.h"
#include "match/net/TacticCard.h"

namespace match::net {

// SC_PlayResult: one per turn, after both cards are in. Cards, BattleResult, ReturnCost and GameResult
// are the receiver's; the rest is the same for both players. After a side change the result already
// carries the new half with its counts at 0.
class SCPlayResult : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_PlayResult;

    SCPlayResult() { MsgType = kType; }

    TacticCard MyUseTacticCard;
    TacticCard OpponentUseTacticCard;
    WinLoseDraw BattleResult = WinLoseDraw::NONE;  // DRAW exactly when no card fired
    PitchingResultType PitchingResult = PitchingResultType::NONE;
    int Dice = 0;  // 1..100 for a roulette, else 0
    float ReturnCost = 0;
    std::vector<RunnerInfo> Runners;  // always an array
    int Inning = 0;
    net::InningMode InningMode = net::InningMode::TOP;
    int StrikeCount = 0;
    int BallCount = 0;
    int OutCount = 0;
    int HomeScore = 0;
    int AwayScore = 0;
    bool IsOffensiveDefensiveChange = false;
    bool IsInningChange = false;
    bool IsGameEnd = false;
    bool IsMercyRule = false;
    WinLoseDraw GameResult = WinLoseDraw::NONE;

    // The receiver's card fired a roulette effect, or else the opponent's did.
    bool IsActiveRoulette() const;

    bool operator==(const SCPlayResult&) const = default;

    DIAMOND_JSON_DERIVED(SCPlayResult, NetMsgBase, MyUseTacticCard, OpponentUseTacticCard, BattleResult,
                         PitchingResult, Dice, ReturnCost, Runners, Inning, InningMode, StrikeCount,
                         BallCount, OutCount, HomeScore, AwayScore, IsOffensiveDefensiveChange,
                         IsInningChange, IsGameEnd, IsMercyRule, GameResult)
};

}  // namespace match::net
