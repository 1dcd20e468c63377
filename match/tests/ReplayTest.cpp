// Replay documents, the replay list page and playback on the replay scene, headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Table.h"
#include "engine/tests/EngineFixture.h"
#include "match/boards/TacticCardSimpleSlot.h"
#include "match/live/GamePlayScene.h"
#include "match/live/UILive.h"
#include "match/net/NetCodec.h"
#include "match/net/SCMatchSucess.h"
#include "match/popups/PopupGameOver.h"
#include "match/replay/CardDeckBoardReplay.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplayListInfo.h"
#include "match/replay/ReplayListTemplates.h"
#include "match/replay/ReplayManager.h"
#include "match/replay/ReplaySlot.h"
#include "match/replay/ReplayTotalData.h"
#include "match/replay/UIMainGameReplay.h"
#include "ui/DialogTemplates.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupManager.h"
#include "ui/TibTimer.h"

namespace {

using namespace match::net;
using engine::json::Json;
using ANIM = CardDeckBoard::CARD_ANIM;

// The fixed cost of 2 is what the whole-turn test relies on when it expects a board to drop from 6
// to 4 after a play.
TacticCard Card(const char* name, bool fired = false, TacticCardUseType use = TacticCardUseType::NORMAL) {
    TacticCard c;
    c.Name = name;
    c.UseType = use;
    c.Cost = 2;
    c.Lv = 3;
    c.IsAvailable = true;
    c.IsActivateEffect = fired;
    return c;
}

// A document as the game server stores one: the outer record with two inner JSON texts.
struct DocumentBuilder {
    std::vector<ReplayEvent> events;
    ReplayDeckData decks;
    int id = 1;
    std::int64_t crtDate = 1000;

    // Takes MsgType from the message's own type, so the number and the encoded payload cannot
    // disagree. Events stay in the order they are added and are not sorted by time, which lets a
    // test write a document in the wrong order. Times are in milliseconds.
    template <class T>
    DocumentBuilder& Add(std::int64_t time, TeamType side, const T& message, bool server = true) {
        ReplayEvent e;
        e.IsServer = server;
        e.HomeAway = static_cast<int>(side);
        e.MsgType = static_cast<int>(T::kType);
        e.ReplayMsg = EncodeMessage(message);
        e.Time = time;
        events.push_back(e);
        return *this;
    }
    // Works on copies and leaves the builder unchanged, so a test can build several documents from
    // one builder and damage each in its own way.
    Json Build() const {
        ReplayTotalData data;
        data.replayData = engine::json::Write(events);
        data.deckData = engine::json::Write(decks);
        data.gameReplayId = id;
        data.homeTeamName = "Home";
        data.awayTeamName = "Away";
        data.crtDate = crtDate;
        data.homeCountry = "KR";
        data.awayCountry = "es";
        Json doc;
        // The record is written to text and parsed back, which makes it a JSON object under
        // "replay". Its replayData and deckData were already text, so they remain strings inside
        // that object and a reader has to parse them a second time.
        engine::json::Parse(engine::json::Write(data), doc["replay"]);
        return doc;
    }
};

// Gives each test a GlobalData object, where ProcessReplay leaves the decoded match. Play then
// builds the replay scene and fills in the pointers below, which are null before that and belong
// to the engine's objects, not to the fixture.
class ReplayTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::UseMemory();
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::DECISION_TIME_01, 10);
        data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
    }
    // The time scale is global and some tests end at 2x or 4x. Without this reset a later test
    // would run its steps at that speed.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    void Play(const Json& document) {
        // The document has to be stored before the scene is built, since the scene plays what was
        // stored. If it is refused, the ASSERT leaves Play only, and the test goes on with null
        // pointers.
        ASSERT_TRUE(ReplaySlot::ProcessReplay(document));
        BuildReplayMatchScene();
        screen = engine::GameObject::Find("UIMainGame")->GetComponent<UIMainGameReplay>();
        manager = static_cast<ReplayManager*>(GamePlayManager::Instance());
        home = static_cast<CardDeckBoardReplay*>(screen->DeckBoardHome());
        away = static_cast<CardDeckBoardReplay*>(screen->DeckBoardAway());
    }
    // Counts all open popups, but only when the game over popup is on top. A result of 1 therefore
    // means it is open and nothing lies beneath it.
    int GameOverPopups() const {
        auto* popups = PopupManager::Instance();
        return popups && dynamic_cast<PopupGameOver*>(popups->GetTopMost()) ? popups->Count() : 0;
    }

    GlobalData* data = nullptr;
    UIMainGameReplay* screen = nullptr;
    ReplayManager* manager = nullptr;
    CardDeckBoardReplay* home = nullptr;
    CardDeckBoardReplay* away = nullptr;
};

TEST_F(ReplayTest, DocumentsThatDoNotReadAreRefusedAndStoreNothing) {
    DocumentBuilder good;
    good.decks.HomeTeamLv = 7;
    good.Add(0, TeamType::HOME, SCTurnStart());
    struct Case {
        const char* what;
        Json document;
        bool stored;
    };
    Json noReplay = Json::object();
    Json badText = good.Build();
    // The outer document is still valid JSON here; the cut-off text shows up only when the inner
    // string is parsed. The next case goes one step deeper, with inner text that parses but holds
    // a string where a number belongs.
    badText["replay"]["replayData"] = "[{\"MsgType\": ";
    Json badType = good.Build();
    badType["replay"]["deckData"] = "{\"HomeTeamLv\": \"seven\"}";
    Json badOuter = good.Build();
    badOuter["replay"] = "not a record";
    const Case cases[] = {{"no replay member", noReplay, false},
                          {"event list not JSON", badText, false},
                          {"deck member of the wrong type", badType, false},
                          {"replay member not an object", badOuter, false},
                          {"a stored match", good.Build(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each case, so a match stored earlier cannot pass for this one's result.
        // The good document comes last because the checks after the loop read what it stored.
        data->SetReplayTotalData(nullptr);
        EXPECT_EQ(ReplaySlot::ProcessReplay(c.document), c.stored);
        ASSERT_EQ(data->ReplayTotalData() != nullptr, c.stored);
    }
    EXPECT_EQ(data->ReplayTotalData()->convertedReplayData.size(), 1u);
    EXPECT_EQ(data->ReplayTotalData()->convertedDeckData.HomeTeamLv, 7);
}

// Documents written before the server kept a turn's messages home first hold them in seat order;
// the reader puts the home one first, so the stored result the away board reads is this turn's.
TEST_F(ReplayTest, ATurnRecordedAwayFirstIsPlayedHomeFirst) {
    SCPlayResult result;
    DocumentBuilder doc;
    // Covers pairs at one time in both orders, and neighbours whose times differ. Only messages
    // that share a time may change places.
    doc.Add(0, TeamType::AWAY, SCTurnStart())
        .Add(0, TeamType::HOME, SCTurnStart())
        .Add(500, TeamType::AWAY, CSPlay(), false)
        .Add(600, TeamType::HOME, CSPlay(), false)
        .Add(1000, TeamType::AWAY, result)
        .Add(1000, TeamType::HOME, result)
        .Add(2000, TeamType::HOME, result)
        .Add(2000, TeamType::AWAY, result)
        .Add(3000, TeamType::AWAY, result)  // a lone result at its own time stays where it is
        .Add(3100, TeamType::HOME, result);
    ASSERT_TRUE(ReplaySlot::ProcessReplay(doc.Build()));
    std::vector<std::pair<int, int>> order;  // (time, side)
    for (const auto& e : data->ReplayTotalData()->convertedReplayData)
        order.emplace_back(static_cast<int>(e.Time), e.HomeAway);
    // Side 0 is home and 1 is away. The pairs at 0 and 1000 come back swapped, the pair at 2000
    // was already home first, and the away events at 500 and 3000 stay ahead of the later home
    // ones.
    const std::vector<std::pair<int, int>> expected = {{0, 0},    {0, 1},    {500, 1},  {600, 0},  {1000, 0},
                                                       {1000, 1}, {2000, 0}, {2000, 1}, {3000, 1}, {3100, 0}};
    EXPECT_EQ(order, expected);
}

TEST_F(ReplayTest, TheLibraryListsReadableDocumentsNewestFirst) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "replays-list";
    // The temp directory can outlive a test run, and files left in it would add to the list
    // counted below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the library reads it.
        std::ofstream(folder / name) << text;
    };
    DocumentBuilder older, newer;
    older.id = 1;
    older.crtDate = 1000;
    newer.id = 2;
    newer.crtDate = 5000;
    write("replay-1.json", older.Build().dump());
    write("replay-2.json", newer.Build().dump());
    // Of the five files two count: this one breaks off inside a string, the next is valid JSON
    // without a replay member, and the last is not a replay document at all.
    write("replay-3.json", "{\"replay\": {\"deckData\": \"oops");
    write("replay-4.json", "{\"other\": 1}");
    write("notes.txt", "x");
    ReplayListInfo list = ReplayLibrary::ReadList(folder.string());
    ASSERT_TRUE(list.replays);
    ASSERT_EQ(list.replays->size(), 2u);
    EXPECT_EQ((*list.replays)[0].gameReplayId, 2);
    EXPECT_EQ((*list.replays)[1].gameReplayId, 1);
    Json document;
    std::string error;
    EXPECT_TRUE(ReplayLibrary::ReadDocument(folder.string(), 2, document, &error)) << error;
    // Id 3 has a file that does not parse and id 9 has no file; both come back as false.
    EXPECT_FALSE(ReplayLibrary::ReadDocument(folder.string(), 3, document, &error));
    EXPECT_FALSE(ReplayLibrary::ReadDocument(folder.string(), 9, document, &error));
    // A missing folder gives an empty list, not a null one. Null is kept for a list document that
    // says so, as checked below.
    EXPECT_TRUE(ReplayLibrary::ReadList((folder / "missing").string()).replays->empty());

    // A list document from elsewhere: a broken entry is left out, a null list stays null.
    Json listDocument = {{"replays", Json::array()}};
    for (const DocumentBuilder* doc : {&older, &newer})
        listDocument["replays"].push_back(doc->Build()["replay"]);
    // Only the inner text is damaged, so the list itself still parses. The older entry drops out
    // and id 2 is left.
    listDocument["replays"][0]["deckData"] = "{";
    ReplayListInfo fromDocument;
    ASSERT_TRUE(ReplayLibrary::ReadListDocument(listDocument, fromDocument, &error)) << error;
    ASSERT_EQ(fromDocument.replays->size(), 1u);
    EXPECT_EQ((*fromDocument.replays)[0].gameReplayId, 2);
    // Null counts as a valid answer: the call succeeds and clears the list filled by the call
    // before. A number in the same place is refused.
    ASSERT_TRUE(ReplayLibrary::ReadListDocument(Json{{"replays", nullptr}}, fromDocument, &error));
    EXPECT_FALSE(fromDocument.replays);
    EXPECT_FALSE(ReplayLibrary::ReadListDocument(Json{{"replays", 3}}, fromDocument, &error));
}

TEST_F(ReplayTest, ThePageShowsAtMostTwentyRowsWithoutTheBasicCards) {
    UILive* page = replaylist::BuildUILive(nullptr);
    ReplayInfo entry;
    entry.convertedDeckData.HomeTeamLv = 7;
    // Stored 90 s ago on the calendar clock.
    engine::WallClock::SetFixed(engine::DateTime::FromUnixMilliseconds(1'700'000'090'000));
    entry.crtDate = 1'700'000'000'000;
    // Ten cards go in. CARD_HIT and CARD_BUNT three times each and CARD_CHASER twice make the
    // eight expected in the grid; CARD_FASTBALL and CARD_WAITING are left out.
    for (const char* name : {"CARD_FASTBALL", "CARD_WAITING", "CARD_HIT", "CARD_BUNT", "CARD_CHASER",
                             "CARD_HIT", "CARD_BUNT", "CARD_CHASER", "CARD_HIT", "CARD_BUNT"})
        entry.convertedDeckData.HomeTacticCardDeck.push_back(Card(name));
    struct Case {
        std::optional<int> entries;
        std::size_t rows;
    };
    // One page takes all three lists in turn, so rows from a longer list must be gone when a
    // shorter one is set. The case with two entries has to stay last, because the checks below
    // read its first row.
    for (const Case& c : {Case{25, 20}, Case{std::nullopt, 0}, Case{2, 2}}) {
        ReplayListInfo list;
        if (c.entries) list.replays = std::vector<ReplayInfo>(static_cast<std::size_t>(*c.entries), entry);
        page->SetInfo(list);
        EXPECT_EQ(page->Rows().size(), c.rows);
        // Rows() is right at once, but the table's children are counted after a frame, when those
        // of the previous list have left.
        engine.Step();
        EXPECT_EQ(static_cast<std::size_t>(page->_tableSlot->gameObject()->ChildCount()), c.rows);
    }
    ReplaySlot* row = page->Rows()[0].get();
    EXPECT_EQ(row->_lbLvHome->Text(), "7");
    EXPECT_EQ(row->_pastTimer->GetRemainTime(), 90.0f) << "the replay's age";
    // The fixed clock is global, so it is released once the timer has been read; otherwise later
    // tests would see it too.
    engine::WallClock::Reset();
    EXPECT_EQ(row->_gridHomeCards->gameObject()->ChildCount(), 8);
    EXPECT_EQ(CardDeckBoardReplay::LevelSprite(7), "007");
    EXPECT_EQ(CardDeckBoardReplay::LevelSprite(12), "012");
}

TEST_F(ReplayTest, ThePumpDispatchesOneDueEventPerFrameAndFollowsTheSpeed) {
    DocumentBuilder doc;
    // Three events are due at time 0, yet they need three frames: the index reads 1 after the
    // first step and 3 after two more.
    for (int i = 0; i < 3; ++i) doc.Add(0, TeamType::HOME, CSTurnReady(), false);
    doc.Add(1000, TeamType::HOME, CSTurnReady(), false);
    Play(doc.Build());
    engine.Step(1, 0.125);  // the screen starts: the first due event goes out at once
    EXPECT_EQ(manager->ReplayEventIndex(), 1);
    engine.Step(2, 0.125);
    EXPECT_EQ(manager->ReplayEventIndex(), 3);
    screen->OnClickChangeSpeed();  // 2x: 1 s of playback in 0.5 s
    EXPECT_EQ(engine::Time::TimeScale(), 2);
    // At 2x a step of 0.125 s moves playback by 0.25 s. The event at 1000 is still waiting after
    // these three steps and has gone out after two more.
    engine.Step(3, 0.125);
    EXPECT_EQ(manager->ReplayEventIndex(), 3);
    engine.Step(2, 0.125);
    EXPECT_EQ(manager->ReplayEventIndex(), 4);
}

TEST_F(ReplayTest, SpeedPauseAndTheExitDialog) {
    Play(DocumentBuilder().Build());
    engine.Step(1, 0.125);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        screen->OnClickChangeSpeed();
        seen.push_back(screen->TimeScale());
    }
    // The speeds run 1, 2, 4 and back to 1, so the fourth click ends at 2. The click made during
    // the pause then stores 4, which play applies.
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 1, 2}));
    screen->OnClickPause();
    screen->OnClickChangeSpeed();  // stored while paused
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    screen->OnClickPlay();
    EXPECT_EQ(engine::Time::TimeScale(), 4);
    // Cancelling the exit dialog resumes at the stored speed of 4, even though playback was
    // already paused when the dialog opened.
    screen->OnClickPause();
    screen->ShowReplayExitPopup();
    screen->OnCancelExit();  // runs again with the play button still shown
    EXPECT_EQ(engine::Time::TimeScale(), 4);
    EXPECT_TRUE(screen->_goBtnPlay->ActiveSelf());
}

TEST_F(ReplayTest, TheBackKeyOffersToLeaveTheReplay) {
    // The templates are needed here because this test looks at the dialog itself, through the
    // popup manager.
    RegisterDialogTemplates();
    auto* util = engine::GameObject::Create("TibUtil")->AddComponent<TibUtil>();
    Play(DocumentBuilder().Build());
    engine.Step(1, 0.125);
    auto* popups = PopupManager::Instance();
    ASSERT_EQ(popups->Count(), 0);
    util->KeyBackClicked();
    EXPECT_TRUE(dynamic_cast<PopupCommonConfirm*>(popups->GetTopMost()));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // With the exit dialog on top the key goes to the dialog, which cancels and closes.
    util->KeyBackClicked();
    // The closed dialog is counted out only after a frame.
    engine.Step(1, 0.125);
    EXPECT_EQ(popups->Count(), 0);
    EXPECT_GT(engine::Time::TimeScale(), 0);
}

TEST_F(ReplayTest, AWholeTurnPlaysTheFieldOnceAndEndsInTheGameOverPopup) {
    // The two costs differ on purpose: the board is later expected to show 6, which is RemainCost
    // and not the 6.2 of DisplayCost.
    auto hand = [](std::vector<const char*> names) {
        ReplaySCTurnStart t;
        for (const char* n : names) t.MyDrawCards.push_back(Card(n));
        t.RemainCost = 6;
        t.DisplayCost = 6.2f;
        return t;
    };
    // Six cards, one more than the five slots expected to be shown on the home board.
    ReplaySCTurnStart homeTurn =
        hand({"CARD_HIT", "CARD_BUNT", "CARD_CHASER", "CARD_HIT", "CARD_BUNT", "CARD_HIT"});
    ReplaySCTurnStart awayTurn = hand({"CARD_CHASER", "CARD_HIT"});
    CSPlay homePlay, awayPlay;
    homePlay.UseTacticCard = Card("CARD_BUNT");
    awayPlay.UseTacticCard = Card("CARD_CHASER");
    SCPlayResult homeResult, awayResult;
    homeResult.MyUseTacticCard = Card("CARD_BUNT", true, TacticCardUseType::INSTANT);
    homeResult.OpponentUseTacticCard = Card("CARD_CHASER", true);
    homeResult.IsGameEnd = true;
    homeResult.Inning = 1;
    // Each side gets the result from its own seat, so the away copy has the two cards swapped.
    // Both copies carry the game end, yet only one popup may open.
    awayResult = homeResult;
    std::swap(awayResult.MyUseTacticCard, awayResult.OpponentUseTacticCard);
    DocumentBuilder doc;
    doc.decks.AwayTeamLv = 4;
    doc.Add(0, TeamType::HOME, homeTurn)
        .Add(0, TeamType::AWAY, awayTurn)
        .Add(500, TeamType::HOME, homePlay, false)
        .Add(600, TeamType::AWAY, awayPlay, false)
        .Add(1000, TeamType::HOME, homeResult)
        .Add(1000, TeamType::AWAY, awayResult);
    // The last live match's record is still kept; the popup must name the replay's teams.
    auto lastLive = std::make_shared<SCMatchSucess>();
    lastLive->MyTeamName = "Last mine";
    lastLive->OpponentTeamName = "Last theirs";
    data->SetMatchSuccess(lastLive);
    Play(doc.Build());
    // One event goes out per frame, so the two turn starts at time 0 need two frames before either
    // board can be checked.
    engine.Step(3, 0.125);
    EXPECT_EQ(away->_lbLv->Text(), "4");
    EXPECT_EQ(away->_lbTeamName->Text(), "Away");
    int shown = 0;
    for (auto& v : home->_listTacticCardSimpleSlot) shown += v->gameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(home->CurrentCost(), 6);
    engine.Step(6, 0.125);  // both plays are in
    // The hand began with 6 and the played card costs 2, which leaves 4 on each board.
    EXPECT_EQ(home->CurrentCost(), 4);
    EXPECT_EQ(away->CurrentCost(), 4);
    // Both cards fired: both boards hand the play over, the field plays once, one popup opens.
    engine.Step(48, 0.125);
    EXPECT_EQ(GameOverPopups(), 1);
    auto* over = dynamic_cast<PopupGameOver*>(PopupManager::Instance()->GetTopMost());
    ASSERT_TRUE(over);
    EXPECT_EQ(over->_lbTeamHome->Text(), "Home");
    EXPECT_EQ(over->_lbTeamAway->Text(), "Away");
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Mirror turns one side's outcome into the other's and keeps its strength: a super loss
    // becomes a super win, a plain win a plain loss, and a draw stays a draw.
    EXPECT_EQ(CardDeckBoardReplay::Mirror(ANIM::CARD_SUPER_LOSE), ANIM::CARD_SUPER_WIN);
    EXPECT_EQ(CardDeckBoardReplay::Mirror(ANIM::CARD_WIN), ANIM::CARD_LOSE);
    EXPECT_EQ(CardDeckBoardReplay::Mirror(ANIM::CARD_DRAW), ANIM::CARD_DRAW);
}

}  // namespace
