/*
 * Plays the server's part for a fixed match and steps a text guide alongside it. Init prepares the
 * scripted turn starts, the queues and an opening result, then calls OnFinishResultShow, which
 * advances the turn and passes a turn start to the match manager. PlayCard answers a decided card
 * with a made-up result, and OnFinishResultShow has to be called again for the next turn. Both
 * tracks share the turn number, the last play result and the highlight list, whose size steers the
 * guide: one object waits for a card, two mean that a click resumes the stopped showdown.
 */
#include "match/tutorial/TutorialManager.h"

#include <algorithm>
#include <memory>

#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Label.h"
#include "engine/gui/Texture.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/WidgetTools.h"
#include "match/boards/CardDeckBoard.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/live/EmoticonSlot.h"
#include "match/live/FieldLink.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"
#include "match/net/SCMatchSucess.h"
#include "ui/TibLabelParser.h"

using namespace match::net;

namespace {

// Groups are used strictly in order through _descGroup, one per ShowDescription call. A scripted
// turn takes one at its start and one during its showdown, so turn 0 uses groups 0 and 1, turn 1
// uses 2 and 3, turn 2 uses 4 and 5. An extra or skipped call shifts all later texts.
const std::array<std::vector<std::string>, 6> kDescs = {{{"TutorialManager_01", "TutorialManager_02"},
                                                         {"TutorialManager_03"},
                                                         {"TutorialManager_04"},
                                                         {"TutorialManager_05"},
                                                         {"TutorialManager_06", "TutorialManager_07"},
                                                         {"TutorialManager_08", "TutorialManager_09"}}};
// One entry per text across all groups (2+1+1+1+2+2 = 9), read by _emoteCursor. Adding a text to
// kDescs needs an entry here at the same position. The values count from 1, as SetEmote expects.
constexpr std::array<int, 9> kEmoteIndex = {1, 2, 4, 1, 1, 4, 7, 1, 1};
const std::vector<std::string> kMyCardCodes = {
    "CARD_BEANBALL", "CARD_MAXPITCH",  "CARD_CURVEBALL", "CARD_ADVENTURER", "CARD_DOUBLEPLAY",
    "CARD_HIT",      "CARD_STEALBASE", "CARD_DOUBLEHIT", "CARD_CHASER",     "CARD_HOMERUN"};
const std::vector<std::string> kOpponentCardCodes = {
    "CARD_INTENTIONALWALK", "CARD_SLIDER",  "CARD_PITCHOUT",        "CARD_MAXPITCH", "CARD_WINNINGSHOT",
    "CARD_FAIRYPITTA",      "CARD_CONTACT", "CARD_RUSSIANROULETTE", "CARD_HOMERUN"};

// Costs and hand of one guided turn. The position in the hand matters, because DisplayTouchHelp
// points at a slot by index: slot 4 on turn 0, slot 2 afterwards.
struct ScriptedTurn {
    int remainCost;
    int opponentRemainCost;
    std::array<const char*, 5> hand;
};
// The pointed cards are CARD_MAXPITCH (row 0, slot 4), CARD_CURVEBALL (row 1, slot 2) and
// CARD_SUDDEN (row 2, slot 2), and FakePlayResult has a branch for each. The last row is also the
// hand of the free turns, and its costs 4 and 5 are the values from which _costBefore and
// _costBefore_Enemy grow.
const std::array<ScriptedTurn, 3> kTurns = {{
    {5, 12, {"CARD_FASTBALL", "CARD_BEANBALL", "CARD_CURVEBALL", "CARD_DOUBLEPLAY", "CARD_MAXPITCH"}},
    {5, 14, {"CARD_FASTBALL", "CARD_BEANBALL", "CARD_CURVEBALL", "CARD_DOUBLEPLAY", "CARD_ADVENTURER"}},
    {4, 5, {"CARD_WAITING", "CARD_GUESSHITTING", "CARD_SUDDEN", "CARD_STEALBASE", "CARD_HOMERUN"}},
}};

std::vector<TacticCard> Cards(const std::vector<std::string>& codes) {
    std::vector<TacticCard> cards;
    for (const auto& code : codes) cards.push_back(TutorialManager::MakeTempTacticCard(code));
    return cards;
}

// FakePlayResult writes to Runners[0] directly, so the list must not be empty.
std::vector<RunnerInfo> EmptyRunners() {
    return std::vector<RunnerInfo>(4);
}

RunnerInfo Runner(BaseType current, BaseType destination) {
    RunnerInfo r;
    r.CurrentBase = current;
    r.DestinationBase = destination;
    return r;
}

UIMainGame* Screen() {
    auto* match = GamePlayManager::Instance();
    return match ? match->UIMainGame() : nullptr;
}

}  // namespace

// Null outside a tutorial match, so callers can use it both as the test and as the access.
TutorialManager* TutorialManager::Running() {
    auto* match = GamePlayManager::Instance();
    return match && match->IsTutorial() ? Instance() : nullptr;
}

// False once the game is stopped, so a showdown already held is not held a second time, and false
// in the free turns, which have no texts left.
bool TutorialManager::HoldsShowdown() {
    TutorialManager* tutorial = Running();
    return tutorial && !tutorial->IsGameStop() && tutorial->Turn() < kScriptedTurns;
}

// Needs LocalInventory for the player's name, which stays empty without it. Without a GlobalData
// instance the finished record is simply dropped.
void TutorialManager::FakeMatchSucess() {
    auto success = std::make_shared<SCMatchSucess>();
    auto* inventory = LocalInventory::Instance();
    success->MyTeamName = inventory ? inventory->GetDataText("USER_NAME") : std::string();
    success->MyTeamLv = 1;
    success->MyELO = 10;
    success->HomeAway = TeamType::HOME;
    success->MyTacticCardDeck = Cards(kMyCardCodes);
    success->OpponentTeamName = "Bot";
    success->OpponentTeamLv = 1;
    success->OpponentELO = 0;
    success->OpponentTacticCardDeck = Cards(kOpponentCardCodes);
    std::string country = TibUtil::GetCountry();
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    success->OpponentCountry = country;
    if (auto* data = GlobalData::Instance()) data->SetMatchSuccess(success);
}

TacticCard TutorialManager::MakeTempTacticCard(const std::string& assetCode) {
    TacticCard card;
    card.UseType = TacticCardUseType::NORMAL;
    card.Lv = 10;
    card.IsShown = true;
    card.Name = assetCode;
    card.IsAvailable = true;
    if (auto row = LocalMetaDataManager::GetCard(assetCode)) {
        // Index 9 is level 10, as the table's levels count from 0 here.
        card.Cost = static_cast<int>(row->CO[9]);
        const auto& figures = row->PF[9];
        auto figure = [&](std::size_t i) { return i < figures.size() ? figures[i] : 0; };
        if (row->PFCount >= 1) card.PF1 = card.PF1Rate = figure(0);
        if (row->PFCount >= 2) card.PF2 = card.PF2Rate = figure(1);
        // With three figures the third replaces the second in PF2, so such a card keeps its first
        // and third figures. Missing figures read as 0.
        if (row->PFCount >= 3) card.PF2 = card.PF2Rate = figure(2);
        card.ApplyTypeWords(row->Type);
    }
    // Has to follow the table lookup, which would otherwise overwrite this cost.
    if (assetCode == "CARD_OFFENSIVE") card.Cost = 4;
    return card;
}

TacticCardBtnSlot* TutorialManager::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(_tacticCards.size())
               ? _tacticCards[static_cast<std::size_t>(index)].get()
               : nullptr;
}

const std::string& TutorialManager::CurrentText() const {
    // Static because the method returns a reference, which must outlive the call when there is no
    // label.
    static const std::string none;
    TibLabelParser* label = _lbparserDesc.get();
    return label ? label->Id() : none;
}

void TutorialManager::Init() {
    // A second tutorial in one run starts its texts again.
    turn = -1;
    _costBefore = 4;
    _costBefore_Enemy = 5;
    _descGroup = 0;
    _emoteCursor = 0;
    _isGameStop = false;
    turnStarts.clear();
    for (const ScriptedTurn& t : kTurns) {
        SCTurnStart start;
        for (const char* code : t.hand) start.MyDrawCards.push_back(MakeTempTacticCard(code));
        start.RemainCost = t.remainCost;
        start.OpponentRemainCost = t.opponentRemainCost;
        turnStarts.push_back(std::move(start));
    }
    _resultForInit = SCPlayResult();
    _resultForInit.MyUseTacticCard = MakeTempTacticCard("CARD_FASTBALL");
    _resultForInit.OpponentUseTacticCard = MakeTempTacticCard("CARD_WAITING");
    _resultForInit.BattleResult = WinLoseDraw::WIN;
    _resultForInit.PitchingResult = PitchingResultType::STRIKE;
    _resultForInit.Runners = {Runner(BaseType::B1, BaseType::B1), Runner(BaseType::B2, BaseType::B2),
                              Runner(BaseType::B3, BaseType::B3), RunnerInfo()};
    _resultForInit.Inning = 1;
    _resultForInit.InningMode = InningMode::TOP;
    _resultForInit.OutCount = 2;
    // The first FakePlayResult reads this as the previous result.
    _playResult = _resultForInit;
    // The queues are working copies that HighlightObjects empties; the public lists stay whole, so
    // another Init can refill from them.
    _highlightedObjectsQueue.assign(_highlightedObjects.begin(), _highlightedObjects.end());
    _highlightedObjectsCountQueue.assign(_highlightedObjectsCount.begin(), _highlightedObjectsCount.end());
    if (auto* bg = _bgBlack.get()) _colliderBG = bg->GetComponent<gui::BoxCollider>();
    for (std::size_t i = 0; i < _resultForInit.Runners.size(); ++i)
        FieldLink::SetRunnerInfo(i, _resultForInit.Runners[i]);
    if (auto* match = GamePlayManager::Instance()) match->SetPlayResultMsg(_resultForInit);
    if (auto* screen = Screen()) screen->SetScoreboard();
    // The hand must start hidden, since DisplayTouchHelp places it and fills in its card only when
    // it was inactive.
    if (auto* help = _goTouchHelp.get()) help->SetActive(false);
    // Comes last: it moves turn from -1 to 0 and at once uses the turn starts, the text and
    // highlight queues and the background collider set up above.
    OnFinishResultShow();
}

void TutorialManager::OnFinishResultShow() {
    ++turn;
    FakeTurnStart();
    // Must follow FakeTurnStart, because ShowDescription clears the flag on scripted turns.
    _isPlayable = true;
    if (turn >= kScriptedTurns) DisplayTouchHelp();
}

void TutorialManager::FakeTurnStart() {
    // Nothing is dealt until Init has filled the turn starts; the indexing and back() below rely
    // on this.
    if (turnStarts.size() < static_cast<std::size_t>(kScriptedTurns)) return;
    SCTurnStart* start = nullptr;
    SCTurnStart free;
    if (turn < kScriptedTurns) {
        start = &turnStarts[static_cast<std::size_t>(turn)];
        ShowDescription();
    } else {
        // Raised before use, so the free turns give the player 7, 10, 13 and then 15, where the
        // cap holds (16 is cut to 15). The opponent gets 8, 11, 14 and 15.
        _costBefore = std::min(_costBefore + kCostPerFreeTurn, kMaxCost);
        _costBefore_Enemy = std::min(_costBefore_Enemy + kCostPerFreeTurn, kMaxCost);
        start = &free;
        start->RemainCost = _costBefore;
        start->OpponentRemainCost = _costBefore_Enemy;
    }
    // The free turns deal the last scripted hand again, availability and all.
    auto& hand = turn < kScriptedTurns ? start->MyDrawCards : turnStarts.back().MyDrawCards;
    for (TacticCard& card : hand) {
        // The flag is only raised here, not lowered. In the free turns the same hand is updated in
        // place while the budget grows, so a card too dear at 4 can open up at 7 or 10.
        if (card.Cost <= start->RemainCost) card.IsCostAvailable = true;
        // These three cards stay unplayable whatever the budget; CARD_STEALBASE, for one, remains
        // blocked through the free turns.
        card.IsConditionAvailable =
            card.Name != "CARD_STEALBASE" && card.Name != "CARD_ADVENTURER" && card.Name != "CARD_DOUBLEPLAY";
        card.IsInstantAvailable = true;
        card.IsAvailable = card.IsCostAvailable && card.IsConditionAvailable;
        if (card.Name == "CARD_BEANBALL") card.IsCostAvailable = false;
    }
    if (turn >= kScriptedTurns) start->MyDrawCards = hand;
    if (auto* match = GamePlayManager::Instance()) match->OnTurnReady(*start);
}

void TutorialManager::PlayCard(const TacticCard& card) {
    FakePlayResult(card);
    _isPlayable = false;
}

void TutorialManager::FakePlayResult(const TacticCard& card) {
    // Copied before _playResult is replaced below; the called-strike branch counts on from it.
    const SCPlayResult previous = _playResult;
    SCPlayResult r;
    r.Inning = 1;
    r.BallCount = 0;
    r.AwayScore = 0;
    r.Runners = EmptyRunners();
    // Built anew from the name, so the availability flags set on the hand are not carried into the
    // result.
    r.MyUseTacticCard = MakeTempTacticCard(card.Name);
    r.InningMode = InningMode::BOTTOM;
    bool activated = false;
    const std::string& name = card.Name;
    auto opponent = [&](const char* code) { r.OpponentUseTacticCard = MakeTempTacticCard(code); };
    if (name == "CARD_MAXPITCH") {
        opponent("CARD_HIT");
        r.BattleResult = WinLoseDraw::WIN;
        r.PitchingResult = PitchingResultType::TWO_STRIKE;
        r.Runners = {Runner(BaseType::B1, BaseType::B1), Runner(BaseType::B2, BaseType::B2),
                     Runner(BaseType::B3, BaseType::B3), RunnerInfo()};
        r.InningMode = InningMode::TOP;
        r.StrikeCount = 2;
        r.OutCount = 2;
        activated = true;
    } else if (name == "CARD_CURVEBALL") {
        opponent("CARD_HOMERUN");
        r.BattleResult = WinLoseDraw::WIN;
        r.PitchingResult = PitchingResultType::STRIKE_OUT;
        // Ends the half inning that turn 0 left at two outs. InningMode is already BOTTOM from the
        // defaults above, so the bases and counts start fresh.
        r.IsOffensiveDefensiveChange = true;
        activated = true;
    } else if (name == "CARD_HOMERUN") {
        opponent("CARD_FAIRYPITTA");
        r.BattleResult = WinLoseDraw::WIN;
        r.PitchingResult = PitchingResultType::HOMERUN;
        r.Runners[0].DestinationBase = BaseType::HOME;
        r.StrikeCount = 2;
        r.OutCount = 2;
        r.HomeScore = 1;
        r.IsGameEnd = true;
        r.GameResult = WinLoseDraw::WIN;
        activated = true;
    } else if (name == "CARD_SUDDEN" || name == "CARD_GUESSHITTING") {
        TacticCard& mine = r.MyUseTacticCard;
        // Strictly inside the second segment of the bar.
        const int low = 2, high = mine.PF2Rate;
        // With rates of 60 and 40 the lowest dice is 60 + 2 = 62, past the edge of the first
        // segment. A second rate of 2 or less leaves no range to draw from, so low is used as it
        // is. The dice must be taken before the scripted branch sets the rates to 0.
        r.Dice = mine.PF1Rate + (high > low ? engine::Random::Range(low, high) : low);
        r.PitchingResult = turn < kScriptedTurns ? PitchingResultType::STRIKE : PitchingResultType::HOMERUN;
        // The same card gives a strike in the guided turn and wins the match in a free one. The
        // strike left here is the count from which the first free turn goes on.
        if (turn < kScriptedTurns) {
            opponent("CARD_OFFENSIVE");
            r.BattleResult = WinLoseDraw::DRAW;
            r.StrikeCount = 1;
            mine.PF1Rate = mine.PF2Rate = 0;
        } else {
            opponent("CARD_MAXPITCH");
            r.BattleResult = WinLoseDraw::WIN;
            r.Runners[0].DestinationBase = BaseType::HOME;
            r.StrikeCount = 1;
            r.HomeScore = 1;
            r.IsGameEnd = true;
            r.GameResult = WinLoseDraw::WIN;
            mine.PF1Rate = mine.PF1;
            mine.PF2Rate = mine.PF2;
            activated = true;
        }
    } else {
        // "CARD_WAITING", and any card the script does not name: a called strike, so the tutorial
        // never waits for a result that does not come.
        opponent("CARD_FASTBALL");
        const int s = previous.StrikeCount, o = previous.OutCount;
        r.BattleResult = WinLoseDraw::DRAW;
        r.PitchingResult = s == 2 ? PitchingResultType::STRIKE_OUT : PitchingResultType::STRIKE;
        // Three strikes roll over into an out. From 1 strike and 0 outs: 2 strikes; then 3 % 3 = 0
        // strikes and 3 / 3 = 1 out; then 1 strike with 1 out.
        r.StrikeCount = (s + 1) % 3;
        r.OutCount = o + (s + 1) / 3;
        r.MyUseTacticCard.IsDraw = r.OpponentUseTacticCard.IsDraw = true;
        // The strike that makes the third out ends the match as a draw.
        if (o == 2 && s == 2) {
            r.IsGameEnd = true;
            r.GameResult = WinLoseDraw::DRAW;
        }
    }
    if (activated) {
        r.MyUseTacticCard.IsActivateEffect = true;
        r.MyUseTacticCard.IsDestroy = r.OpponentUseTacticCard.IsDestroy = true;
    }
    // Stored before the match manager is told, so LastPlayResult already gives this play while
    // OnPlayResult runs.
    _playResult = r;
    // Written on each played card and judged by the match result, not the card battle: winning a
    // single showdown still stores -1, and so does a drawn match.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED,
                                    r.GameResult == WinLoseDraw::WIN ? 1 : -1);
    if (auto* match = GamePlayManager::Instance()) match->OnPlayResult(r);
}

// Only raises the flag, which others have to ask for. During the 0.1 second wait HoldsShowdown
// still answers true.
engine::Routine TutorialManager::StopGame() {
    co_await engine::Wait(0.1f);
    _isGameStop = true;
}

// For a showdown text the delay should outlast the wait in StopGame: OnClickBlackBg looks at the
// stop flag to highlight together with the first text of a group.
engine::Routine TutorialManager::ShowDescDelay(float delay) {
    co_await engine::WaitRealtime(delay);
    ShowDescription();
}

void TutorialManager::ShowDescription() {
    _nowDescs.clear();
    if (_descGroup < kDescs.size()) {
        for (const auto& id : kDescs[_descGroup]) _nowDescs.push_back(id);
        ++_descGroup;
    }
    if (auto* desc = _desc.get()) desc->SetActive(true);
    if (auto* bg = _bgBlack.get()) bg->SetActive(true);
    SetBgClickEnabled(true);
    _isPlayable = false;
    // Shows the first text by acting as a click. When the groups are used up there is no text to
    // take, and the same call closes the description instead, unless a single object is
    // highlighted.
    OnClickBlackBg();
}

// Each call shows at most one text; the highlight rules below apply only once the queue is empty.
void TutorialManager::OnClickBlackBg() {
    if (!_nowDescs.empty()) {
        const std::string id = _nowDescs.front();
        _nowDescs.pop_front();
        if (auto* label = _lbparserDesc.get()) label->SetId(id);
        FirebaseEvent(id);
        if (_emoteCursor < kEmoteIndex.size()) SetEmote(kEmoteIndex[_emoteCursor++]);
        // At a turn start the highlights wait for the last text, so TutorialManager_01 has none
        // and TutorialManager_02 brings the card. In a stopped showdown they come with the first
        // text, and the empty check keeps a second text from taking the next group off the queue.
        if ((_nowDescs.empty() || _isGameStop) && nowHighlights.empty()) HighlightObjects();
        if (nowHighlights.size() == 1) DisplayTouchHelp();
        return;
    }
    // One highlighted object is the card to play: only playing it goes on.
    if (nowHighlights.size() == 1) return;
    // Has to be decided before HideDescription, which empties the highlight list.
    if (nowHighlights.size() == 2) ResumeGame();
    HideDescription();
    if (_isPlayable) DisplayTouchHelp();
}

void TutorialManager::HideDescription() {
    if (auto* desc = _desc.get()) desc->SetActive(false);
    if (auto* bg = _bgBlack.get()) bg->SetActive(false);
    StopHighlight();
    if (auto* help = _goTouchHelp.get()) help->SetActive(false);
}

void TutorialManager::SetBgClickEnabled(bool enabled) {
    if (auto* collider = _colliderBG.get()) collider->SetEnabled(enabled);
}

void TutorialManager::HighlightObjects() {
    StopHighlight();
    // StopHighlight has just switched the background off, so it is switched on again here.
    if (auto* bg = _bgBlack.get()) bg->SetActive(true);
    if (_highlightedObjectsCountQueue.empty()) return;
    // Each count takes that many objects off the front of the shared queue: counts of 1 and 2 give
    // the first object to one call and the next two to the following call. The counts must
    // therefore match the order of _highlightedObjects.
    int count = _highlightedObjectsCountQueue.front();
    _highlightedObjectsCountQueue.pop_front();
    for (; count > 0 && !_highlightedObjectsQueue.empty(); --count) {
        engine::Ref<engine::GameObject> object = _highlightedObjectsQueue.front();
        _highlightedObjectsQueue.pop_front();
        if (auto* go = object.get()) gui::WidgetTools::ChangeWidgetDepth(go, kDepthRaise);
        // A vanished object is still listed, so the size keeps its meaning for OnClickBlackBg.
        nowHighlights.push_back(object);
    }
}

void TutorialManager::StopHighlight() {
    if (auto* bg = _bgBlack.get()) bg->SetActive(false);
    // Takes back exactly the raise from HighlightObjects. Clearing the list afterwards keeps a
    // repeated call from lowering the same widgets twice.
    for (auto& object : nowHighlights)
        if (auto* go = object.get()) gui::WidgetTools::ChangeWidgetDepth(go, -kDepthRaise);
    nowHighlights.clear();
}

void TutorialManager::SetEmote(int index) {
    // Slot i answers to index i + 1, and the other slots are switched off. An index that matches
    // no slot, such as 0, hides them all.
    for (std::size_t i = 0; i < _emoticonSlots.size(); ++i)
        if (auto* slot = _emoticonSlots[i].get()) slot->SetActive(static_cast<int>(i) + 1 == index);
}

void TutorialManager::DisplayTouchHelp() {
    engine::GameObject* help = _goTouchHelp.get();
    if (!help) return;
    // The motion restarts on each call, even if the hand is already visible.
    for (auto* tween : help->GetComponentsInChildren<gui::TweenPosition>(true)) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    // A visible hand keeps its place and card. To point at another slot it must first be hidden,
    // which HideDescription does.
    if (help->ActiveSelf()) return;
    TacticCardBtnSlot* slot = Slot(turn == 0 ? 4 : 2);
    if (!slot) return;
    help->SetActive(true);
    help->transform().SetPosition(slot->transform().Position());
    const TacticCard* card = slot->TacticCard();
    if (!card) return;
    if (auto* tex = _texTouchHelpCard.get()) tex->SetTexture(card->GetImageName());
    if (auto* cost = _lbTouchHelpCardCost.get()) cost->SetText(std::to_string(card->Cost));
    auto row = LocalMetaDataManager::GetCard(card->Name);
    if (auto* name = _lbpTouchHelpCardName.get()) name->SetId(row ? row->Name : std::string());
}

void TutorialManager::ResumeGame() {
    if (auto* screen = Screen()) {
        if (auto* board = screen->DeckBoardHome()) board->OnFinishMoveTacticCard();
        if (auto* board = screen->DeckBoardAway()) board->OnFinishMoveTacticCard();
    }
    // Cleared after both boards have been called: until then HoldsShowdown answers false, so a
    // board that asks during the call is not held again.
    _isGameStop = false;
}

void TutorialManager::FirebaseEvent(const std::string& descCode) {
    // Not every text has an event: TutorialManager_03, 06 and 08 log nothing. The event numbers do
    // not follow the text numbers either, as TutorialManager_04 logs tutorial_02.
    static const std::vector<std::pair<std::string, std::string>> kEvents = {
        {"TutorialManager_01", "tutorial_begin"}, {"TutorialManager_02", "tutorial_01"},
        {"TutorialManager_04", "tutorial_02"},    {"TutorialManager_05", "tutorial_03"},
        {"TutorialManager_07", "tutorial_04"},    {"TutorialManager_09", "tutorial_05"}};
    for (const auto& [code, event] : kEvents)
        if (code == descCode) FirebaseMng::FirebaseLog(event);
}
