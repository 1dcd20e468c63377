/*
 * Simulates one baseball match in memory, turn by turn, from two card decks and a shared random
 * generator. BeginTurn adds cost and deals both hands. Resolve then takes one hand slot per side,
 * decides which card fires, turns it into a Move and hands that to ApplyOutcome. ApplyOutcome
 * updates count, runners, outs and score, and EndHalfOrGame closes the half or the game. Side 0 is
 * home and side 1 away in all the two-element arrays, and once over_ is set Resolve does nothing
 * more. Random numbers are drawn in a fixed order, so reordering the draws changes how a given
 * seed plays out.
 */
#include "server/gameserver/MatchState.h"

#include <algorithm>
#include <cmath>

#include "server/gameserver/CardTable.h"

namespace gameserver {

using match::net::TacticCardTarget;
using match::net::TacticCardUseType;

namespace {

// Caps at HOME, so a runner on third who advances two bases scores instead of running past the
// enum's base values.
BaseType Advanced(BaseType base, int bases) {
    int v = static_cast<int>(base) + bases;
    return v >= static_cast<int>(BaseType::HOME) ? BaseType::HOME : static_cast<BaseType>(v);
}

bool FitsRole(const TacticCard& card, bool batting) {
    if (card.Target == TacticCardTarget::BOTH) return true;
    return batting ? card.Target == TacticCardTarget::BATTER : card.Target == TacticCardTarget::PITCHER;
}

}  // namespace

// The generator, settings and effects are held by reference and must outlive this object. The
// decks are owned here, and hands refer to their cards by index, so a deck must not be reordered
// or resized during a match.
MatchState::MatchState(const ServerSettings& settings, const EffectTable& effects,
                       std::vector<TacticCard> homeDeck, std::vector<TacticCard> awayDeck,
                       engine::RandomGenerator& random)
    : settings_(settings), effects_(effects), random_(random) {
    decks_[0] = std::move(homeDeck);
    decks_[1] = std::move(awayDeck);
    for (auto& deck : decks_) {
        for (auto& card : deck) {
            // Both rates are shown before the card is played: a roulette's two chances, else none.
            const CardEffect* effect = EffectOf(card);
            // Resolve rolls the dice only when the two rates add up to 100, so zeroing them here
            // makes any other card take its first outcome.
            bool roulette =
                effect && !effect->Basic && (effect->Batting.HasTwo() || effect->Pitching.HasTwo());
            card.PF1Rate = roulette ? card.PF1 : 0;
            card.PF2Rate = roulette ? card.PF2 : 0;
            card.RemainDrawCool = 0;
            card.UseCount = 0;
        }
    }
    cost_ = {settings_.StartCost, settings_.StartCost};
    // Gives both results a valid inning before the first play has been resolved.
    for (auto& r : results_) r.Inning = 1;
}

// Null when the effect table has no entry for the card's script, so callers check before using it.
const CardEffect* MatchState::EffectOf(const TacticCard& card) const {
    return effects_.Find(card.Script);
}

// Decides who can fire in Resolve. A card without an effect entry counts as a basic one there,
// whatever its name.
bool MatchState::IsEffectCard(const TacticCard& card) const {
    if (IsBasicCardName(card.Name)) return false;
    const CardEffect* effect = EffectOf(card);
    return effect && !effect->Basic;
}

// Returns a slot index, not a base: runners keep their slot while they move, so slot 0 may hold
// the runner on third. Returns -1 when the base is empty.
int MatchState::SlotAt(BaseType base) const {
    for (int i = 0; i < 4; ++i) {
        if (slots_[i].used && slots_[i].base == base) return i;
    }
    return -1;
}

bool MatchState::ConditionHolds(const TacticCard& card) const {
    const CardEffect* effect = EffectOf(card);
    if (!effect) return true;
    switch (effect->Condition) {
        case CardCondition::None:
            return true;
        case CardCondition::RunnerWithNextBaseFree:
            // A runner on third is enough by himself, since home is never occupied. With first and
            // second taken and third empty, the runner on second satisfies it.
            return (RunnerOn(BaseType::B3)) || (RunnerOn(BaseType::B2) && !RunnerOn(BaseType::B3)) ||
                   (RunnerOn(BaseType::B1) && !RunnerOn(BaseType::B2));
        case CardCondition::DoublePlay:
            return RunnerOn(BaseType::B1) && outs_ < 2;
        case CardCondition::AnyRunner:
            return RunnerOn(BaseType::B1) || RunnerOn(BaseType::B2) || RunnerOn(BaseType::B3);
        case CardCondition::RunnerUnderTwoOuts:
            return (RunnerOn(BaseType::B1) || RunnerOn(BaseType::B2) || RunnerOn(BaseType::B3)) && outs_ < 2;
        case CardCondition::TwoStrikes:
            return strikes_ == 2;
    }
    return true;
}

// Availability is fixed at the moment of dealing, from the cost, count and runners of that moment,
// and Resolve relies on these stored flags rather than checking again. Basic cards pass all three
// tests, so a side whose hand holds one can always play.
MatchState::Dealt MatchState::DealCard(TeamType side, int deckIndex) const {
    const int s = SideIndex(side);
    const TacticCard& card = decks_[s][deckIndex];
    // Only whole cost points can be spent: with 3.7 saved, a card costing 3 is available and one
    // costing 4 is not.
    const int remain = static_cast<int>(std::floor(cost_[s]));
    const bool basic = IsBasicCardName(card.Name);
    Dealt dealt;
    dealt.deckIndex = deckIndex;
    dealt.costAvailable = basic || card.Cost <= remain;
    dealt.instantAvailable = basic || card.UseType != TacticCardUseType::INSTANT ||
                             instantsThisHalf_[s] < settings_.InstantPerHalf;
    dealt.conditionAvailable = basic || ConditionHolds(card);
    return dealt;
}

// Works on a copy, so the flags set here and later in Resolve describe one hand or one play and
// don't leak into the deck.
TacticCard MatchState::CardInHand(int side, const Dealt& dealt) const {
    TacticCard card = decks_[side][dealt.deckIndex];
    card.IsCostAvailable = dealt.costAvailable;
    card.IsInstantAvailable = dealt.instantAvailable;
    card.IsConditionAvailable = dealt.conditionAvailable;
    card.IsAvailable = dealt.Available();
    card.IsShown = true;
    card.IsDraw = true;
    card.IsActivateEffect = false;
    card.IsDestroy = false;
    return card;
}

// Keeps the order of hands_, so an index into the returned vector is also the slot number that
// Resolve expects.
std::vector<TacticCard> MatchState::Hand(TeamType side) const {
    const int s = SideIndex(side);
    std::vector<TacticCard> hand;
    hand.reserve(hands_[s].size());
    for (const auto& dealt : hands_[s]) hand.push_back(CardInHand(s, dealt));
    return hand;
}

// Builds a new hand from the deck according to whether the side is batting or pitching now, so it
// has to run after the previous play has settled the half.
void MatchState::Deal(TeamType side) {
    int s = SideIndex(side);
    bool batting = side == Batting();
    auto& deck = decks_[s];
    std::vector<int> index;
    for (auto& card : deck) card.IsDraw = false;

    const char* basicName = batting ? kBasicBatterCard : kBasicPitcherCard;
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(deck.size()); ++i) {
        const auto& card = deck[i];
        if (card.Name == basicName) {
            // The basic card goes to the front because slot 0 is the fallback for a missing,
            // unknown or unavailable choice in SlotForPlayedCard and Resolve.
            index.insert(index.begin(), i);
        } else if (!IsBasicCardName(card.Name) && card.RemainDrawCool == 0 && FitsRole(card, batting)) {
            pool.push_back(i);
        }
    }
    // Up to HandSize - 1 role cards, drawn without repetition.
    int want = std::min<int>(settings_.HandSize - 1, static_cast<int>(pool.size()));
    // A partial shuffle: step k swaps a random card from the undrawn part, k to the end, into
    // place k. Cards already taken lie before k and can't come up again. The upper bound of Range
    // is exclusive, which keeps j inside the pool.
    for (int k = 0; k < want; ++k) {
        int j = random_.Range(k, static_cast<int>(pool.size()));
        std::swap(pool[k], pool[j]);
        index.push_back(pool[k]);
    }
    auto& hand = hands_[s];
    hand.clear();
    hand.reserve(index.size());  // kept for the match: the first hands' size, not a doubling
    for (int i : index) {
        deck[i].IsDraw = true;
        hand.push_back(DealCard(side, i));
    }
    // Cards waiting out their cooldown come one turn closer.
    for (auto& card : deck) {
        // Runs after the draw, so a cooldown of 2 keeps a card out of exactly two deals: it is
        // skipped at 2, drops to 1, is skipped again, drops to 0 and can be drawn at the third.
        if (!card.IsDraw && card.RemainDrawCool > 0) --card.RemainDrawCool;
    }
}

void MatchState::BeginTurn() {
    // The first turn is played with StartCost alone. Income is added before dealing because
    // DealCard compares card prices with the new total.
    if (turn_ > 0) {
        for (auto& c : cost_) c = std::min(settings_.CostCap, c + settings_.CostPerTurn);
    }
    ++turn_;
    Deal(TeamType::HOME);
    Deal(TeamType::AWAY);
}

SCTurnStart MatchState::TurnStartFor(TeamType side) const {
    int me = SideIndex(side), other = 1 - me;
    SCTurnStart start;
    start.MyDrawCards = Hand(side);
    start.DisplayCost = cost_[me];
    start.RemainCost = static_cast<int>(std::floor(cost_[me]));
    start.OpponentDisplayCost = cost_[other];
    start.OpponentRemainCost = static_cast<int>(std::floor(cost_[other]));
    // Each warning is for the side that is behind: the home flag is set when away leads by at
    // least MercyWarningLead.
    start.IsWarningMercyRuleHome = score_[1] - score_[0] >= settings_.MercyWarningLead;
    start.IsWarningMercyRuleAway = score_[0] - score_[1] >= settings_.MercyWarningLead;
    return start;
}

// Matches the client's card by name against the hand dealt here, so its other fields have no
// influence. Returns slot 0 when the name is not in the hand or its card is unavailable, and sets
// refused if that replaces the card asked for. With an empty hand it returns 0 and refused is
// false. The refused pointer may be null.
int MatchState::SlotForPlayedCard(TeamType side, const TacticCard& sent, bool* refused) const {
    const int s = SideIndex(side);
    const auto& hand = hands_[s];
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        if (decks_[s][hand[i].deckIndex].Name == sent.Name) {
            if (hand[i].Available()) {
                if (refused) *refused = false;
                return i;
            }
            break;
        }
    }
    if (refused) *refused = !hand.empty() && decks_[s][hand[0].deckIndex].Name != sent.Name;
    return 0;
}

// Plays one turn and stores a result for each side, seen from that side. A bad or unavailable slot
// falls back to slot 0 instead of failing, so the turn always completes.
void MatchState::Resolve(int homeSlot, int awaySlot) {
    if (over_) return;
    std::array<int, 2> slot{homeSlot, awaySlot};
    std::array<TacticCard, 2> played;
    std::array<bool, 2> effect{};
    for (int s = 0; s < 2; ++s) {
        if (slot[s] < 0 || slot[s] >= static_cast<int>(hands_[s].size()) || !hands_[s][slot[s]].Available()) {
            slot[s] = 0;
        }
        played[s] = hands_[s].empty() ? TacticCard{} : CardInHand(s, hands_[s][slot[s]]);
        effect[s] = IsEffectCard(played[s]);
    }

    // Who fires: an effect card against a basic one; of two effect cards INSTANT beats NORMAL, then the
    // higher cost, then the higher level; a full tie fires neither.
    int winner = -1;
    if (effect[0] && !effect[1]) {
        winner = 0;
    } else if (effect[1] && !effect[0]) {
        winner = 1;
    } else if (effect[0] && effect[1]) {
        // Arrays compare element by element, which gives the priority order directly: an INSTANT
        // of cost 2 ranks {1, 2, ...} and beats a NORMAL of cost 5 at {0, 5, ...}.
        auto rank = [](const TacticCard& c) {
            return std::array<int, 3>{c.UseType == TacticCardUseType::INSTANT ? 1 : 0, c.Cost, c.Lv};
        };
        auto a = rank(played[0]), b = rank(played[1]);
        if (a > b) winner = 0;
        if (b > a) winner = 1;
    }

    std::array<float, 2> returned{};
    for (int s = 0; s < 2; ++s) {
        auto& card = played[s];
        // Both sides pay for their card whether or not it fires, and an instant counts against the
        // half's limit even when it loses or ties.
        cost_[s] = std::max(0.0f, cost_[s] - static_cast<float>(card.Cost));
        if (card.UseType == TacticCardUseType::INSTANT && effect[s]) ++instantsThisHalf_[s];
        int deckIndex = hands_[s].empty() ? -1 : hands_[s][slot[s]].deckIndex;
        if (deckIndex >= 0) ++decks_[s][deckIndex].UseCount;
        card.UseCount = deckIndex >= 0 ? decks_[s][deckIndex].UseCount : 0;
        card.IsActivateEffect = s == winner;
        // When one effect card fires, the losing effect card is used up as well and goes on
        // cooldown. In a full tie winner stays -1, so both cards are kept, though their cost is
        // spent.
        card.IsDestroy = winner >= 0 && effect[s];
        if (card.IsDestroy && deckIndex >= 0) {
            decks_[s][deckIndex].RemainDrawCool = card.DrawCool;
            card.RemainDrawCool = card.DrawCool;
        }
        if (card.IsDestroy && !card.IsActivateEffect) {
            // CostReturn is in hundredths of a point: 150 gives back 1.5. Only a beaten effect
            // card gets it, and the cap applies after the refund.
            returned[s] = card.CostReturn / 100.0f;
            cost_[s] = std::min(settings_.CostCap, cost_[s] + returned[s]);
        }
    }

    SCPlayResult common;
    Move move = Move::PlainPitch;
    if (winner >= 0) {
        const TacticCard& fired = played[winner];
        const CardEffect* e = EffectOf(fired);
        // True when the winner is the batting side: home won and home bats, or away won and away
        // bats. It selects which half of the effect applies.
        const bool batting = (winner == 0) == (Batting() == TeamType::HOME);
        const Outcomes& outcomes = e->For(batting);
        move = outcomes.First;
        if (outcomes.HasTwo() && fired.PF1Rate + fired.PF2Rate == 100) {
            // The roll is 1 to 100, so a PF1Rate of 70 gives the first outcome on 1 to 70 and the
            // second on 71 to 100.
            common.Dice = random_.Range(1, 101);
            move = common.Dice <= fired.PF1Rate ? outcomes.First : outcomes.Second;
        }
        if (move == Move::PitchOutAgainst) {
            const CardEffect* other = EffectOf(played[1 - winner]);
            // This outcome depends on the opposing card: the pitch-out succeeds only if that card
            // has a running effect. A card with no effect entry makes it fail.
            move = other && other->Running ? Move::PitchOut : Move::PitchOutFail;
        }
    }
    // Reached both when no card fires and when a fired effect resolves to a plain pitch. It must
    // be settled before ApplyOutcome, which has no handling for PlainPitch.
    if (move == Move::PlainPitch) {
        move = random_.Range(1, 101) <= settings_.PlainStrikePercent ? Move::Strike : Move::Ball;
    }
    // Has to come before the per-side results are built, because the last play sets gameResult_
    // inside this call.
    ApplyOutcome(move, common);

    for (int s = 0; s < 2; ++s) {
        SCPlayResult r = common;
        r.MyUseTacticCard = played[s];
        r.OpponentUseTacticCard = played[1 - s];
        r.BattleResult = winner < 0 ? WinLoseDraw::DRAW : winner == s ? WinLoseDraw::WIN : WinLoseDraw::LOSE;
        r.ReturnCost = returned[s];
        r.GameResult = gameResult_[s];
        results_[s] = std::move(r);
    }
}

namespace {

// How the runners move on a move.
enum class Runners {
    Hold,
    Advance1,
    Advance2,
    Advance3,
    Forced,
    LeadStealer,
    LeadPickedOff,
    StealerOut,
    FirstOut
};

// The runner moves of every result, in one place. `batter` is where the batter's record goes
// (NONE with batterOut: put out without running; no record at all when batterRecord is false).
struct MoveRule {
    Move move;
    PitchingResultType result;
    bool batterRecord;
    BaseType batter;
    bool batterOut;
    Runners runners;
    bool needsRunner;  // with the bases empty the move has nothing to act on
};

// Strike has no row, as it becomes either a count change or StrikeOut before the lookup. The Ball
// row is reached only on the fourth ball. StrikeOut keeps no batter record, so ApplyOutcome adds
// its out and ends the at-bat separately.
constexpr MoveRule kMoveRules[] = {
    {Move::StrikeOut, PitchingResultType::STRIKE_OUT, false, BaseType::NONE, false, Runners::Hold, false},
    {Move::FlyOut, PitchingResultType::OUT, true, BaseType::NONE, true, Runners::Hold, false},
    {Move::GroundOut, PitchingResultType::OUT, true, BaseType::B1, true, Runners::Advance1, false},
    {Move::Single, PitchingResultType::HIT, true, BaseType::B1, false, Runners::Advance1, false},
    {Move::HitAndRun, PitchingResultType::HIT_RUN, true, BaseType::B1, false, Runners::Advance2, false},
    {Move::Double, PitchingResultType::DOUBLE_HIT, true, BaseType::B2, false, Runners::Advance2, false},
    {Move::Triple, PitchingResultType::TRIPLE_HIT, true, BaseType::B3, false, Runners::Advance3, false},
    {Move::HomeRun, PitchingResultType::HOMERUN, true, BaseType::HOME, false, Runners::Advance3, false},
    {Move::Bunt, PitchingResultType::SACRIFICE_BUNT, true, BaseType::B1, true, Runners::Advance1, false},
    {Move::DoublePlay, PitchingResultType::DOUBLE_PLAY, true, BaseType::B1, true, Runners::FirstOut, false},
    {Move::IntentionalWalk, PitchingResultType::INTENTIONAL_WALK, true, BaseType::B1, false, Runners::Forced,
     false},
    {Move::DeadBall, PitchingResultType::DEAD_BALL, true, BaseType::B1, false, Runners::Forced, false},
    {Move::Ball, PitchingResultType::FOUR_BALL, true, BaseType::B1, false, Runners::Forced,
     false},  // ball four
    {Move::Steal, PitchingResultType::STEAL_BASE, false, BaseType::NONE, false, Runners::LeadStealer, true},
    {Move::StealAll, PitchingResultType::STEAL_BASE, false, BaseType::NONE, false, Runners::Advance1, true},
    {Move::PickOff, PitchingResultType::PICK_OFF, false, BaseType::NONE, false, Runners::LeadPickedOff, true},
    {Move::PickOffFail, PitchingResultType::PICK_OFF_FAIL, false, BaseType::NONE, false, Runners::Hold, true},
    {Move::PitchOut, PitchingResultType::PITCH_OUT, false, BaseType::NONE, false, Runners::StealerOut, true},
    {Move::PitchOutFail, PitchingResultType::PITCH_OUT_FAIL, false, BaseType::NONE, false, Runners::Hold,
     false},
    {Move::WildPitch, PitchingResultType::WILD_PITCH, false, BaseType::NONE, false, Runners::Advance1, true},
};

// Null for a move without a row, such as None, which leaves runners and outs untouched.
const MoveRule* RuleOf(Move move) {
    for (const auto& rule : kMoveRules) {
        if (rule.move == move) return &rule;
    }
    return nullptr;
}

}  // namespace

// Works in stages: count, rule lookup, runner records, outs, score, then the slots. Runner moves
// are first written to rec and copied to slots_ only at the end, so each step still sees where the
// runners stood before the play.
void MatchState::ApplyOutcome(Move move, SCPlayResult& out) {
    using P = PitchingResultType;
    const int bat = SideIndex(Batting());
    // Entry i describes the runner in slot i, and unused slots keep an empty record. The batter
    // later takes one of those.
    std::array<RunnerInfo, 4> rec{};
    for (int i = 0; i < 4; ++i) {
        if (slots_[i].used) rec[i] = RunnerInfo{slots_[i].order, slots_[i].base, slots_[i].base, false};
    }
    const bool anyRunner =
        SlotAt(BaseType::B1) >= 0 || SlotAt(BaseType::B2) >= 0 || SlotAt(BaseType::B3) >= 0;
    // With nobody to advance, a wild pitch counts as a ball. The change comes before the count
    // step so that it can also become ball four.
    if (move == Move::WildPitch && !anyRunner) move = Move::Ball;

    P result = P::NONE;
    int outs = outs_;
    bool endsAtBat = false;
    // The count first: a strike or ball either stays in the count or becomes a strike-out or a walk.
    if (move == Move::Strike) {
        ++strikes_;
        if (strikes_ >= 3) {
            move = Move::StrikeOut;
        } else {
            result = strikes_ == 2 ? P::TWO_STRIKE : P::STRIKE;
            // None stops the rule lookup, so a pitch that only changes the count can't move
            // runners or end the at-bat.
            move = Move::None;
        }
    } else if (move == Move::Ball) {
        ++balls_;
        if (balls_ < 4) {
            result = balls_ == 3 ? (strikes_ == 2 ? P::FULL_COUNT : P::THREE_BALL) : P::BALL;
            move = Move::None;
        }
    }

    const MoveRule* rule = RuleOf(move);
    // Dropping the rule leaves the result at NONE and the state as it was: a steal with empty
    // bases does nothing. It also guarantees that stealer() finds a runner in the cases below.
    if (rule && rule->needsRunner && !anyRunner) rule = nullptr;
    if (rule) {
        result = rule->result;
        endsAtBat = rule->batterRecord || rule->move == Move::StrikeOut;
        if (rule->move == Move::StrikeOut) ++outs;
        auto advance = [&](int bases) {
            for (int i = 0; i < 4; ++i) {
                if (slots_[i].used) rec[i].DestinationBase = Advanced(slots_[i].base, bases);
            }
        };
        // The runner a steal or pitch-out is about: the lead runner whose next base is free.
        auto stealer = [&]() -> int {
            if (SlotAt(BaseType::B3) >= 0) return SlotAt(BaseType::B3);
            if (SlotAt(BaseType::B2) >= 0) return SlotAt(BaseType::B2);
            return SlotAt(BaseType::B1);
        };
        switch (rule->runners) {
            case Runners::Hold:
                break;
            case Runners::Advance1:
                advance(1);
                break;
            case Runners::Advance2:
                advance(2);
                break;
            case Runners::Advance3:
                advance(3);
                break;
            case Runners::Forced: {
                int b1 = SlotAt(BaseType::B1), b2 = SlotAt(BaseType::B2), b3 = SlotAt(BaseType::B3);
                // Only runners pushed by the batter move. With first and third occupied, the
                // runner on first goes to second and the one on third stays; with the bases
                // loaded, he scores.
                if (b1 >= 0) {
                    rec[b1].DestinationBase = BaseType::B2;
                    if (b2 >= 0) {
                        rec[b2].DestinationBase = BaseType::B3;
                        if (b3 >= 0) rec[b3].DestinationBase = BaseType::HOME;
                    }
                }
                break;
            }
            case Runners::LeadStealer: {
                int r = stealer();
                rec[r].DestinationBase = Advanced(slots_[r].base, 1);
                break;
            }
            case Runners::StealerOut: {
                int r = stealer();
                rec[r] = RunnerInfo{slots_[r].order, slots_[r].base, Advanced(slots_[r].base, 1), true};
                ++outs;
                break;
            }
            case Runners::LeadPickedOff: {
                int r = stealer();
                // NONE as destination marks a runner put out at his own base, whereas a pitch-out
                // records the base he was running to.
                rec[r] = RunnerInfo{slots_[r].order, slots_[r].base, BaseType::NONE, true};
                ++outs;
                break;
            }
            case Runners::FirstOut: {
                int b1 = SlotAt(BaseType::B1);
                // With one out, the runner makes two and the batter below makes three. With two
                // outs already, the batter's out alone ends the half, so the runner is left alone.
                if (b1 >= 0 && outs < 2) {
                    rec[b1] = RunnerInfo{slots_[b1].order, BaseType::B1, BaseType::B2, true};
                    ++outs;
                }
                break;
            }
        }
        if (rule->batterRecord) {
            // Three bases fill at most three of the four slots, so the batter finds a free one.
            // The index is remembered because slots_ doesn't mark it as used until the runners are
            // written back.
            for (int i = 0; i < 4; ++i) {
                if (!slots_[i].used) {
                    rec[i] = RunnerInfo{nextBatter_[bat], BaseType::NONE, rule->batter, rule->batterOut};
                    batterSlotThisPlay_ = i;
                    break;
                }
            }
            if (rule->batterOut) ++outs;
        }
    }

    bool halfOver = outs >= 3;
    if (halfOver) {
        outs = 3;
        // No run scores on the play that makes the third out: those runners stay where they were.
        for (auto& r : rec) {
            // Ground out with two outs and a runner on third: his destination goes from HOME back
            // to third, so the run count below stays at 0.
            if (r.IsRun()) r.DestinationBase = r.CurrentBase;
        }
    }
    int runs = 0;
    for (const auto& r : rec) runs += r.IsRun() ? 1 : 0;
    score_[bat] += runs;
    outs_ = outs;

    // A steal or pick-off leaves the count and the batter in place. If such a play makes the third
    // out, the same batter leads off the side's next half.
    if (endsAtBat) {
        strikes_ = 0;
        balls_ = 0;
        // Batting orders run from 1 to 9 and wrap: 8 gives 9, and 9 gives 1. Each side keeps its
        // own place between halves.
        nextBatter_[bat] = nextBatter_[bat] % 9 + 1;
    }
    // The runners keep their slots for the next play; a freed slot takes the next batter who reaches base.
    if (!halfOver) {
        for (int i = 0; i < 4; ++i) {
            const auto& r = rec[i];
            bool onBase = !r.IsOut && r.DestinationBase >= BaseType::B1 && r.DestinationBase <= BaseType::B3;
            bool inSlot = slots_[i].used || i == batterSlotThisPlay_;
            slots_[i] = onBase && inSlot ? Slot{true, r.BattingOrder, r.DestinationBase} : Slot{};
        }
    }

    // Cleared only after the slots are written, and needed so that the next play doesn't treat
    // this slot as the batter's.
    batterSlotThisPlay_ = -1;
    out.PitchingResult = result;
    out.Runners.assign(rec.begin(), rec.end());
    EndHalfOrGame(out, halfOver);
}

// Decides from the updated score whether play goes on, then fills in the scoreboard part of the
// result.
void MatchState::EndHalfOrGame(SCPlayResult& out, bool halfOver) {
    const int home = score_[0], away = score_[1];
    const bool lastInning = inning_ >= settings_.Innings;
    bool end = false, mercy = false;
    if (halfOver) {
        // Leading after the top of the last inning ends the game for home, while a tie goes on to
        // the bottom half. A tie after that bottom half also ends it, as a draw, because no extra
        // innings are played.
        if (lastInning && (half_ == InningMode::BOTTOM || home > away)) {
            // The mercy lead is tested only when a half ends, for either side, and not when the
            // game is over anyway, so IsMercyRule marks only games cut short by it.
            end = true;  // after the last bottom half, or the home side leads and skips it
        } else if (std::abs(home - away) >= settings_.MercyLead) {
            end = true;
            mercy = true;
        }
    } else if (half_ == InningMode::BOTTOM && lastInning && home > away) {
        end = true;  // walk-off
    }
    // A match that runs this long ends as it stands, in the half of its last play.
    if (turn_ >= settings_.MaxTurns) end = true;

    // Returns before the half changes, so the final result shows the inning and outs of the last
    // play, such as three outs.
    if (end) {
        out.IsMercyRule = mercy;
        FinishGame(out);
        return;
    }
    if (halfOver) {
        out.IsOffensiveDefensiveChange = true;
        if (half_ == InningMode::BOTTOM) {
            ++inning_;
            half_ = InningMode::TOP;
            out.IsInningChange = true;
        } else {
            half_ = InningMode::BOTTOM;
        }
        // The count needs clearing here as well, because a third out on the bases doesn't end the
        // at-bat. Clearing the instants makes InstantPerHalf a limit for each half.
        strikes_ = balls_ = outs_ = 0;
        slots_ = {};
        instantsThisHalf_ = {};
    }
    // These values are taken after the change: a play that makes the third out reports 0 outs and
    // the half that comes next.
    out.Inning = inning_;
    out.InningMode = half_;
    out.StrikeCount = strikes_;
    out.BallCount = balls_;
    out.OutCount = outs_;
    out.HomeScore = score_[0];
    out.AwayScore = score_[1];
}

void MatchState::FinishGame(SCPlayResult& out) {
    over_ = true;
    out.IsGameEnd = true;
    out.IsOffensiveDefensiveChange = false;
    out.IsInningChange = false;
    out.Inning = inning_;
    out.InningMode = half_;
    out.StrikeCount = strikes_;
    out.BallCount = balls_;
    out.OutCount = outs_;
    out.HomeScore = score_[0];
    out.AwayScore = score_[1];
    if (score_[0] > score_[1]) {
        gameResult_ = {WinLoseDraw::WIN, WinLoseDraw::LOSE};
    } else if (score_[1] > score_[0]) {
        gameResult_ = {WinLoseDraw::LOSE, WinLoseDraw::WIN};
    } else {
        gameResult_ = {WinLoseDraw::DRAW, WinLoseDraw::DRAW};
    }
}

// Ends the match against the leaver whatever the score. A game already decided keeps its result,
// and results_ still holds the last resolved play.
void MatchState::Forfeit(TeamType leaver) {
    if (over_) return;
    over_ = true;
    int l = SideIndex(leaver);
    gameResult_[l] = WinLoseDraw::LOSE;
    gameResult_[1 - l] = WinLoseDraw::WIN;
}

void MatchState::SetSituation(std::array<bool, 3> bases, int strikes, int balls, int outs) {
    slots_ = {};
    int slot = 0;
    for (int b = 0; b < 3; ++b) {
        // Runners are packed into the first slots, so first and third occupy slots 0 and 1. Orders
        // 10 to 12 can't be confused with real batters, who are numbered 1 to 9.
        if (bases[b]) slots_[slot++] = Slot{true, 10 + b, static_cast<BaseType>(b + 1)};
    }
    strikes_ = strikes;
    balls_ = balls;
    outs_ = outs;
}

// Applies a move without cards, cost or dice, but with its full effects: it can score, change the
// half or end the game. The per-side results_ are not updated.
SCPlayResult MatchState::PlayMove(Move move) {
    SCPlayResult out;
    ApplyOutcome(move, out);
    return out;
}

WinLoseDraw MatchState::GameResultFor(TeamType side) const {
    return gameResult_[SideIndex(side)];
}

}  // namespace gameserver
