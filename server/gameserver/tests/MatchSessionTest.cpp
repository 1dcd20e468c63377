/*
 * Tests the match server through the Harness, in two styles. Joined protocol players play whole
 * matches under Run, and their errors, results and transcripts are checked afterwards. Raw
 * connections let a test send each message itself and read what the fake peer has kept. Messages
 * enter the core within the sending call, while timeouts come due only when a test moves the
 * manual clock. The table tests build a new Harness for each case, so nothing carries over from
 * one case to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/Log.h"

using namespace gameserver;
using namespace gameserver::testing;
using namespace match::net;
using Policy = loadgen::ProtocolPlayer::Policy;

namespace {

ServerSettings OneInning() {
    ServerSettings s;
    s.Innings = 1;
    return s;
}

// Reports every error the protocol player noted as a failure of its own. It needs a client made by
// Join, since Raw leaves `player` null.
void ExpectClean(const Harness::Client& client) {
    auto errors = client.player->Errors();
    for (const auto& e : errors) ADD_FAILURE() << e;
}

// Uses EXPECT because the ASSERT macros can't be used in a function that returns a value. After a
// failed decode the caller goes on with whatever `out` then holds, and the recorded failure
// carries the decoder's message.
template <class T>
T Decode(const std::string& payload) {
    T out;
    std::string error;
    EXPECT_TRUE(DecodeMessage(payload, out, &error)) << error;
    return out;
}

}  // namespace

// A whole one-inning match against the bot with a fixed seed gives exactly the committed sequence.
TEST(MatchSession, SeededBotMatchGivesTheCommittedSequence) {
    Harness h(OneInning());
    auto ids = h.CreateMatch(MatchType::BOT, {"alice"}, 7, "gsess-golden");
    auto& alice = h.Join(ids[0], "alice");
    h.Run();
    ASSERT_TRUE(alice.player->Done());
    ExpectClean(alice);
    EXPECT_EQ(alice.player->GamesFinished(), 1);

    std::string transcript;
    for (const auto& line : alice.player->Transcript()) transcript += line + "\n";
    const std::string path =
        std::string(DIAMOND_SOURCE_DIR) + "/server/gameserver/tests/golden/bot_match_seed7.txt";
    // With the variable set, the new transcript is written first and then read back below, so such
    // a run compares it with itself. The temporary stream closes at the end of the statement, so
    // the read sees the complete file.
    if (std::getenv("DIAMOND_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << transcript;
    }
    // Binary mode on both sides keeps line ends byte for byte, so the comparison doesn't depend on
    // the platform's newline handling.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path << " (run once with DIAMOND_UPDATE_GOLDEN=1)";
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(transcript, golden.str());

    // The finished match left one replay document with both sides' messages.
    ASSERT_EQ(h.replays.size(), 1u);
    std::vector<gameserver::ReplayEvent> events;
    ASSERT_TRUE(engine::json::Read(h.replays[0].replayData, events));
    // Counts the recorded play results by side, 0 being home. The bot's seat has to be recorded
    // like the player's, so both counts must match, and more than zero rules out an empty replay.
    int homeResults = 0, awayResults = 0;
    for (const auto& e : events) {
        if (e.MsgType == static_cast<int>(NetMsgType::SC_PlayResult))
            (e.HomeAway == 0 ? homeResults : awayResults)++;
    }
    EXPECT_GT(homeResults, 0);
    EXPECT_EQ(homeResults, awayResults);
    EXPECT_TRUE(h.core->MatchCount() <= 1u);
}

// The same seed plays the same match; another seed another.
TEST(MatchSession, SeedDecidesTheMatch) {
    // Every call builds its own harness, so two runs share no state and can agree only through the
    // seed. The lambda returns a copy of the transcript, because the player that wrote it dies
    // with the harness.
    auto play = [](std::uint32_t seed) {
        Harness h(OneInning());
        auto ids = h.CreateMatch(MatchType::BOT, {"p"}, seed);
        auto& c = h.Join(ids[0], "p");
        h.Run();
        return c.player->Transcript();
    };
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

// Every invariant a client relies on, over 200 seeded matches of every kind, both players checking.
// Four slices of 50 seeds, so they run side by side.
class SeededMatches : public ::testing::TestWithParam<int> {};

TEST_P(SeededMatches, InvariantsHold) {
    int games = 0, mercy = 0, draws = 0, walkoffs = 0;
    // Each parameter covers its own 50 seeds: 0 gives 1 to 50, 2 gives 101 to 150. No seed is
    // played twice.
    const std::uint32_t first = static_cast<std::uint32_t>(GetParam()) * 50 + 1;
    for (std::uint32_t seed = first; seed < first + 50; ++seed) {
        SCOPED_TRACE(seed);
        ServerSettings s;
        // The settings follow from the seed alone, so a failing seed can be repeated by itself.
        // The rules overlap: seed 35 has the higher cost rate and the limit of 9 turns, and seed
        // 70 has three innings as well.
        s.Innings = seed % 10 == 0 ? 3 : 1;
        s.CostPerTurn = seed % 5 == 0 ? 3.0f : 1.5f;  // richer matches fire more cards
        s.MaxTurns = seed % 7 == 0 ? 9 : 400;         // some end at the turn limit, mid-inning or at a change
        Harness h(s);
        MatchType type = seed % 3 == 0 ? MatchType::BOT : MatchType::NORMAL;
        std::vector<std::string> players =
            type == MatchType::BOT ? std::vector<std::string>{"a"} : std::vector<std::string>{"a", "b"};
        auto ids = h.CreateMatch(type, players, seed);
        std::vector<Harness::Client*> clients;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The first seat plays at random and the second by the first-effect policy, so a
            // two-player match sets the policies against each other. Both players get the match
            // seed, which keeps their choices repeatable.
            clients.push_back(
                &h.Join(ids[i], players[i], i == 0 ? Policy::Random : Policy::FirstEffect, 0, seed));
        }
        h.Run();
        for (auto* c : clients) {
            // An ASSERT here ends the whole slice, not just this seed, so the later seeds don't
            // run. The result read below makes sense only for a finished match.
            ASSERT_TRUE(c->player->Done());
            ExpectClean(*c);
            ASSERT_EQ(c->player->GamesFinished(), 1);
            const auto& last = c->player->LastResult();
            mercy += last.IsMercyRule ? 1 : 0;
            // These counters go up once per player, not once per game: a drawn two-player match
            // adds 2. That is enough here, because they are only compared with zero.
            draws += last.GameResult == WinLoseDraw::DRAW ? 1 : 0;
            // The last result decides: bottom half, fewer than three outs, home ahead. An end at 4
            // to 3 with two outs counts, the same score with three outs doesn't.
            walkoffs +=
                last.InningMode == InningMode::BOTTOM && last.OutCount < 3 && last.HomeScore > last.AwayScore;
        }
        ++games;
        if (clients.size() == 2) {
            // Both players saw the same game.
            const auto& a = clients[0]->player->LastResult();
            const auto& b = clients[1]->player->LastResult();
            EXPECT_EQ(a.HomeScore, b.HomeScore);
            EXPECT_EQ(a.AwayScore, b.AwayScore);
            // Scores are kept by home and away and must be equal as they stand, but the game
            // result is told from each player's own view, so one of the two has to be mirrored
            // first.
            EXPECT_EQ(a.GameResult, Mirror(b.GameResult));
        }
    }
    EXPECT_EQ(games, 50);
    // Every slice reaches the rarer endings too.
    EXPECT_GT(draws, 0);
    // Each slice must show these endings within its own 50 seeds. A change to the seed-to-settings
    // rules above, or to how the server uses its random numbers, can leave one slice without them
    // although the game rules still hold.
    EXPECT_GT(walkoffs, 0);
    (void)mercy;
}

// Range leaves out its end, so the parameters are 0 to 3 and the seeds run from 1 to 200. The
// slice size of 50 is written in the test body, so the two have to change together.
INSTANTIATE_TEST_SUITE_P(Over200, SeededMatches, ::testing::Range(0, 4));

// A turn opens for both seats in the same call, once each has sent its own turn ready. Repeats
// from one seat must not stand in for the other's. Raw connections are used so that the test alone
// decides when each message goes out.
TEST(MatchSession, TurnStartOnlyAfterTurnReadyAndBothTogether) {
    Harness h(OneInning());
    auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 3);
    auto& a = h.Raw();
    auto& b = h.Raw();
    auto login = [&](Harness::Client& c, const std::string& psess, const std::string& player) {
        CSLogin l;
        l.PlayerSessionID = psess;
        l.PlayerID = player;
        l.TacticCardDeck = TestDeck();
        h.SendRaw(c, EncodeMessage(l));
        // The first seat's match start goes out before the second seat has logged in. It must not
        // be lost: the check after both logins expects one SC_MatchSuccess.
        h.SendRaw(c, EncodeMessage(CSMatchStart{}));
    };
    login(a, ids[0], "a");
    login(b, ids[1], "b");
    EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_MatchSuccess), 1);
    h.SendRaw(a, EncodeMessage(CSTurnReady{}));
    // Spam while the other is not ready yet.
    for (int i = 0; i < 5; ++i) h.SendRaw(a, EncodeMessage(CSTurnReady{}));
    EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_TurnStart), 0);
    EXPECT_EQ(CountOfType(b.peer->all, NetMsgType::SC_TurnStart), 0);
    h.SendRaw(b, EncodeMessage(CSTurnReady{}));
    EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_TurnStart), 1);
    EXPECT_EQ(CountOfType(b.peer->all, NetMsgType::SC_TurnStart), 1);
    // A turn ready that arrives while the turn is already open must not open another one, so the
    // count stays at 1.
    h.SendRaw(b, EncodeMessage(CSTurnReady{}));
    EXPECT_EQ(CountOfType(b.peer->all, NetMsgType::SC_TurnStart), 1);
}

// What a hostile or broken client tries, and what the server does instead.
TEST(MatchSession, AttacksTable) {
    // The cases below provoke refusals on purpose, so only errors are echoed until the level is
    // set back at the end. An ASSERT inside a case returns from that case's lambda only, so the
    // loop and the reset still run.
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    struct Attack {
        const char* name;
        std::function<void(Harness&)> run;
    };
    // Sends the login and nothing else. The default deck is a valid one, so a case can change a
    // single thing and know what was refused.
    auto loginRaw = [](Harness& h, Harness::Client& c, const std::string& psess, const std::string& player,
                       std::vector<TacticCard> deck = TestDeck()) {
        CSLogin l;
        l.PlayerSessionID = psess;
        l.PlayerID = player;
        l.TacticCardDeck = std::move(deck);
        h.SendRaw(c, EncodeMessage(l));
    };
    // Gives -1 for no answer, 0 for a refusal and 1 for success, taken from the latest login
    // result. Keeping -1 apart means a login that was silently ignored doesn't pass as refused.
    auto loginResult = [](const Harness::Client& c) {
        auto results = OfType(c.peer->all, NetMsgType::SC_LoginResult);
        return results.empty() ? -1 : Decode<SCLoginResult>(results.back()).IsSuccess ? 1 : 0;
    };
    // Both players in, match started, both ready: the first turn is open.
    auto openTurn = [&](Harness& h) {
        // Returns pointers because a Client holds a unique_ptr and can't be copied into the pair.
        // The harness owns both clients, so the pointers hold as long as it lives. The clock
        // hasn't moved when this returns.
        auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 5);
        auto* a = &h.Raw();
        auto* b = &h.Raw();
        loginRaw(h, *a, ids[0], "a");
        loginRaw(h, *b, ids[1], "b");
        for (auto* c : {a, b}) h.SendRaw(*c, EncodeMessage(CSMatchStart{}));
        for (auto* c : {a, b}) h.SendRaw(*c, EncodeMessage(CSTurnReady{}));
        return std::make_pair(a, b);
    };
    std::vector<Attack> attacks = {
        {"forged session id",
         [&](Harness& h) {
             // The match exists and the player is the right one, so the made-up session id is the
             // only thing left to refuse.
             h.CreateMatch(MatchType::BOT, {"a"}, 1);
             auto& c = h.Raw();
             loginRaw(h, c, "psess-00000000-0000-4000-8000-000000000000", "a");
             EXPECT_EQ(loginResult(c), 0);
             EXPECT_TRUE(c.peer->closed);
         }},
        {"reused session id",
         [&](Harness& h) {
             auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 1);
             auto& first = h.Raw();
             loginRaw(h, first, ids[0], "a");
             EXPECT_EQ(loginResult(first), 1);
             // The first login uses the id up. The second connection must be the one that is
             // closed, or a copied id could push a seated player out of the match.
             auto& second = h.Raw();
             loginRaw(h, second, ids[0], "a");
             EXPECT_EQ(loginResult(second), 0);
             EXPECT_TRUE(second.peer->closed);
             EXPECT_FALSE(first.peer->closed);
         }},
        {"foreign session id",
         [&](Harness& h) {
             auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 1);
             auto& c = h.Raw();
             loginRaw(h, c, ids[1], "a");  // b's id presented by a
             EXPECT_EQ(loginResult(c), 0);
             // b can still use it.
             auto& b = h.Raw();
             loginRaw(h, b, ids[1], "b");
             EXPECT_EQ(loginResult(b), 1);
         }},
        {"session id of another game server's session",
         [&](Harness& h) {
             // This id really is issued by the same authority for the same player, but for a game
             // session in which this core has created no match. The refusal therefore can't rest
             // on the id being unknown.
             std::string psess = h.authority.Issue("gsess-elsewhere", "a", 0);
             auto& c = h.Raw();
             loginRaw(h, c, psess, "a");
             EXPECT_EQ(loginResult(c), 0);
         }},
        {"bad decks",
         [&](Harness& h) {
             auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 1);
             // Each deck starts from a fresh valid one and breaks it in its own place: the card
             // count, a card name, a level, the basic cards. A deck that carried over an earlier
             // change could be refused for the wrong reason.
             std::vector<std::vector<TacticCard>> decks;
             auto d = TestDeck();
             d.pop_back();
             decks.push_back(d);  // eleven cards
             d = TestDeck();
             d[0].Name = "CARD_NOSUCH";
             decks.push_back(d);
             d = TestDeck();
             d[0].Lv = 11;
             decks.push_back(d);
             d = TestDeck();
             // Overwriting the last entry keeps the count at twelve, so the length alone can't get
             // this deck refused. The first card's name is now there twice.
             d[11].Name = d[0].Name;  // CARD_WAITING missing
             decks.push_back(d);
             for (auto& deck : decks) {
                 auto& c = h.Raw();
                 loginRaw(h, c, ids[0], "a", deck);
                 EXPECT_EQ(loginResult(c), 0);
             }
             // A refused deck did not use the session id up.
             auto& c = h.Raw();
             loginRaw(h, c, ids[0], "a");
             EXPECT_EQ(loginResult(c), 1);
         }},
        {"forged card cost",
         [&](Harness& h) {
             auto ids = h.CreateMatch(MatchType::BOT, {"a"}, 2);
             auto deck = TestDeck();
             // Cost, effect value and use type are filled in by the client here. The server has to
             // answer with the values of its own card table, so none of these may come back in
             // SC_MatchSuccess.
             for (auto& card : deck) {
                 card.Cost = 0;
                 card.PF1 = 100;
                 card.UseType = TacticCardUseType::INSTANT;
             }
             auto& c = h.Raw();
             loginRaw(h, c, ids[0], "a", deck);
             h.SendRaw(c, EncodeMessage(CSMatchStart{}));
             auto m = Decode<SCMatchSucess>(OfType(c.peer->all, NetMsgType::SC_MatchSuccess).at(0));
             const CardRow* row = PackagedCardTable().Find("CARD_HOMERUN");
             for (const auto& card : m.MyTacticCardDeck) {
                 if (card.Name == "CARD_HOMERUN") {
                     // Costs are stored by level starting at index 0, and TestDeck gives its start
                     // cards level 5, hence index 4. A new default level there needs a new index
                     // here.
                     EXPECT_EQ(card.Cost, static_cast<int>(row->Cost[4]));
                     EXPECT_NE(card.PF1, 100);
                 }
                 if (card.Name == "CARD_HIT") {
                     EXPECT_EQ(card.UseType, TacticCardUseType::NORMAL);
                 }
             }
         }},
        {"play not in the hand counts as the basic card",
         [&](Harness& h) {
             auto [a, b] = openTurn(h);
             auto start = Decode<SCTurnStart>(OfType(a->peer->all, NetMsgType::SC_TurnStart).at(0));
             CSPlay forged;
             forged.UseTacticCard.Name = "CARD_HOMERUN";
             forged.UseTacticCard.IsAvailable = true;
             // The seed deals the hand. If CARD_HOMERUN is in it, playing that card would be
             // allowed, so the case switches to a name that can't have been dealt.
             bool inHand = false;
             for (const auto& card : start.MyDrawCards) inHand = inHand || card.Name == "CARD_HOMERUN";
             if (inHand) forged.UseTacticCard.Name = "CARD_TRIPLEHIT";  // not in the deck at all
             h.SendRaw(*a, EncodeMessage(forged));
             CSPlay basic;
             basic.UseTacticCard =
                 Decode<SCTurnStart>(OfType(b->peer->all, NetMsgType::SC_TurnStart).at(0)).MyDrawCards[0];
             h.SendRaw(*b, EncodeMessage(basic));
             auto result = Decode<SCPlayResult>(OfType(a->peer->all, NetMsgType::SC_PlayResult).at(0));
             EXPECT_EQ(result.MyUseTacticCard.Name, start.MyDrawCards[0].Name);
             // The first card of a hand is the basic one. The refused play turns into it and the
             // other seat plays its own basic card, so basic meets basic and the turn is a draw.
             EXPECT_EQ(result.BattleResult, WinLoseDraw::DRAW);
         }},
        {"unavailable card counts as the basic card",
         [&](Harness& h) {
             auto [a, b] = openTurn(h);
             auto start = Decode<SCTurnStart>(OfType(a->peer->all, NetMsgType::SC_TurnStart).at(0));
             CSPlay play;
             // Starts from the basic card and takes the last unavailable card of the hand if there
             // is one. Either way the server must count the basic card.
             play.UseTacticCard = start.MyDrawCards[0];
             for (const auto& card : start.MyDrawCards) {
                 if (!card.IsAvailable) play.UseTacticCard = card;
             }
             play.UseTacticCard.IsAvailable = true;  // the client's flag changes nothing
             h.SendRaw(*a, EncodeMessage(play));
             CSPlay basic;
             basic.UseTacticCard =
                 Decode<SCTurnStart>(OfType(b->peer->all, NetMsgType::SC_TurnStart).at(0)).MyDrawCards[0];
             h.SendRaw(*b, EncodeMessage(basic));
             auto result = Decode<SCPlayResult>(OfType(a->peer->all, NetMsgType::SC_PlayResult).at(0));
             EXPECT_EQ(result.MyUseTacticCard.Name, start.MyDrawCards[0].Name);
         }},
        {"two plays in a turn",
         [&](Harness& h) {
             auto [a, b] = openTurn(h);
             auto start = Decode<SCTurnStart>(OfType(a->peer->all, NetMsgType::SC_TurnStart).at(0));
             CSPlay first;
             first.UseTacticCard = start.MyDrawCards[0];
             CSPlay second;
             second.UseTacticCard = start.MyDrawCards.back();
             // The second play goes out twice: once while the other seat is still to play, where
             // it must neither replace the first nor count as the other seat's, and once after the
             // turn is settled, where it must not bring another result.
             h.SendRaw(*a, EncodeMessage(first));
             h.SendRaw(*a, EncodeMessage(second));
             EXPECT_EQ(CountOfType(a->peer->all, NetMsgType::SC_PlayResult), 0);
             CSPlay other;
             other.UseTacticCard =
                 Decode<SCTurnStart>(OfType(b->peer->all, NetMsgType::SC_TurnStart).at(0)).MyDrawCards[0];
             h.SendRaw(*b, EncodeMessage(other));
             h.SendRaw(*a, EncodeMessage(second));
             EXPECT_EQ(CountOfType(a->peer->all, NetMsgType::SC_PlayResult), 1);
             auto result = Decode<SCPlayResult>(OfType(a->peer->all, NetMsgType::SC_PlayResult).at(0));
             EXPECT_EQ(result.MyUseTacticCard.Name, start.MyDrawCards[0].Name);
         }},
        {"no play in time: the basic card is played",
         [&](Harness& h) {
             auto [a, b] = openTurn(h);
             // The clock has stood still since the turn opened, so moving it by exactly the play
             // timeout brings the deadline due. Neither seat has played, so both cards in the
             // result are the server's choice.
             h.scheduler.Advance(h.settings.PlayTimeoutMs);
             auto result = Decode<SCPlayResult>(OfType(b->peer->all, NetMsgType::SC_PlayResult).at(0));
             EXPECT_TRUE(IsBasicCardName(result.MyUseTacticCard.Name));
             EXPECT_TRUE(IsBasicCardName(result.OpponentUseTacticCard.Name));
             EXPECT_EQ(CountOfType(a->peer->all, NetMsgType::SC_PlayResult), 1);
         }},
        {"mid-match exit",
         [&](Harness& h) {
             auto [a, b] = openTurn(h);
             h.Disconnect(*a);
             EXPECT_EQ(CountOfType(b->peer->all, NetMsgType::SC_ExitOpponent), 1);
             // Later messages of the one who stayed get no turn.
             h.SendRaw(*b, EncodeMessage(CSTurnReady{}));
             // The one turn start counted is the turn that openTurn opened. The turn ready sent
             // after the exit adds none.
             EXPECT_EQ(CountOfType(b->peer->all, NetMsgType::SC_TurnStart), 1);
             EXPECT_FALSE(b->peer->closed);
             ASSERT_EQ(h.replays.size(), 1u);
         }},
        {"exit before the first turn ready is told at that turn ready",
         [&](Harness& h) {
             auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 5);
             auto& a = h.Raw();
             auto& b = h.Raw();
             loginRaw(h, a, ids[0], "a");
             loginRaw(h, b, ids[1], "b");
             h.SendRaw(a, EncodeMessage(CSMatchStart{}));
             h.SendRaw(b, EncodeMessage(CSMatchStart{}));
             // The exit falls between match start and the first turn ready. The notice is held
             // back until the remaining player reports ready, and then comes in place of a turn
             // start.
             h.Disconnect(a);
             EXPECT_EQ(CountOfType(b.peer->all, NetMsgType::SC_ExitOpponent), 0);
             h.SendRaw(b, EncodeMessage(CSTurnReady{}));
             EXPECT_EQ(CountOfType(b.peer->all, NetMsgType::SC_ExitOpponent), 1);
             EXPECT_EQ(CountOfType(b.peer->all, NetMsgType::SC_TurnStart), 0);
         }},
        {"partner never comes: a bot takes the seat",
         [&](Harness& h) {
             auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 6);
             auto& a = h.Join(ids[0], "a");
             // Run steps the clock through the wait for the missing player until the seat is
             // filled and the match has been played out. The late login below uses a correct,
             // unused id and is refused all the same.
             h.Run();
             EXPECT_TRUE(a.player->Done());
             ExpectClean(a);
             EXPECT_EQ(a.player->GamesFinished(), 1);
             // b comes too late.
             auto& b = h.Raw();
             loginRaw(h, b, ids[1], "b");
             EXPECT_EQ(loginResult(b), 0);
         }},
        {"chat relayed with the same index, 0..23 only",
         [&](Harness& h) {
             auto [a, b] = openTurn(h);
             // 0 and 23 are the ends of the allowed range, and 24 and -1 lie just outside it. The
             // 7 comes last to show that a dropped index doesn't stop later chats. The sender gets
             // no copy of its own.
             for (int index : {0, 23, 24, -1, 7}) {
                 CSChat chat;
                 chat.EmoticonIndex = index;
                 h.SendRaw(*a, EncodeMessage(chat));
             }
             auto chats = OfType(b->peer->all, NetMsgType::SC_Chat);
             ASSERT_EQ(chats.size(), 3u);
             EXPECT_EQ(Decode<SCChat>(chats[0]).EmoticonIndex, 0);
             EXPECT_EQ(Decode<SCChat>(chats[1]).EmoticonIndex, 23);
             EXPECT_EQ(Decode<SCChat>(chats[2]).EmoticonIndex, 7);
             EXPECT_EQ(CountOfType(a->peer->all, NetMsgType::SC_Chat), 0);
         }},
        {"silent peer is gone after 30 s; pings every 5 s",
         [&](Harness& h) {
             // Seven ping intervals of 5 s make 35 s, past the 30 s limit, while five would stop
             // at 25 s. The answering player is never silent for longer than one interval, so only
             // the other connection is closed.
             auto [a, b] = openTurn(h);
             // b answers pings, a stays silent.
             for (int t = 0; t < 7; ++t) {
                 h.scheduler.Advance(h.settings.PingIntervalMs);
                 h.SendRaw(*b, PingPayload(NetMsgType::CS_Ping));
             }
             EXPECT_GE(CountOfType(b->peer->all, NetMsgType::SC_Ping), 5);
             EXPECT_TRUE(a->peer->closed);
             EXPECT_FALSE(b->peer->closed);
         }},
    };
    for (auto& attack : attacks) {
        SCOPED_TRACE(attack.name);
        Harness h(OneInning());
        attack.run(h);
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}

// The replay document plays each turn's turn starts and results home first, as the replay reader
// takes them (seats take their sides at random), and holds one play per side and turn: the card the
// server counted, also where the server chose it (time out, refused card).
TEST(MatchSession, TheReplayHoldsEachTurnHomeFirstWithTheCountedPlays) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    // `Forged` sends a name the hand doesn't hold. `Twice` sends the last card of the hand and
    // then the basic one, so the replay must keep the first play and leave out the second.
    enum class Act { Basic, Nothing, Forged, Twice };
    struct Case {
        const char* name;
        Act a, b;
    };
    const Case cases[] = {
        {"b runs out of time", Act::Basic, Act::Nothing},
        {"both run out of time", Act::Nothing, Act::Nothing},
        {"a card not in the hand", Act::Forged, Act::Basic},
        {"a second play in the turn", Act::Twice, Act::Nothing},
    };
    auto loginRaw = [](Harness& h, Harness::Client& c, const std::string& psess, const std::string& player) {
        CSLogin l;
        l.PlayerSessionID = psess;
        l.PlayerID = player;
        l.TacticCardDeck = TestDeck();
        h.SendRaw(c, EncodeMessage(l));
    };
    // Reads the hand from the first turn start the client received, so it fits only the first turn
    // of a match.
    auto act = [](Harness& h, Harness::Client& c, Act what) {
        const auto hand =
            Decode<SCTurnStart>(OfType(c.peer->all, NetMsgType::SC_TurnStart).at(0)).MyDrawCards;
        CSPlay play;
        play.UseTacticCard = hand.at(0);
        switch (what) {
            case Act::Nothing:
                return;
            case Act::Forged:
                play.UseTacticCard.Name = "CARD_NOSUCH";
                break;
            case Act::Twice:
                play.UseTacticCard = hand.back();
                h.SendRaw(c, EncodeMessage(play));
                play.UseTacticCard = hand.at(0);
                break;
            case Act::Basic:
                break;
        }
        h.SendRaw(c, EncodeMessage(play));
    };
    // Records whether some seed gave the first seat the away side. Without such a seed, an order
    // by seat would look the same as home first, and the order checks below would prove nothing.
    bool seenAwayFirstSeat = false;
    for (const auto& c : cases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Harness h(OneInning());
            auto ids = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, seed);
            auto& a = h.Raw();
            auto& b = h.Raw();
            loginRaw(h, a, ids[0], "a");
            loginRaw(h, b, ids[1], "b");
            for (auto* client : {&a, &b}) h.SendRaw(*client, EncodeMessage(CSMatchStart{}));
            for (auto* client : {&a, &b}) h.SendRaw(*client, EncodeMessage(CSTurnReady{}));
            seenAwayFirstSeat =
                seenAwayFirstSeat ||
                Decode<SCMatchSucess>(OfType(a.peer->all, NetMsgType::SC_MatchSuccess).at(0)).HomeAway ==
                    TeamType::AWAY;
            act(h, a, c.a);
            act(h, b, c.b);
            // In these cases a seat leaves the turn open, so the play timeout has to close it.
            // With Forged against Basic both seats have sent a play, and the result is there
            // without moving the clock.
            if (c.a == Act::Nothing || c.b == Act::Nothing || c.a == Act::Twice)
                h.scheduler.Advance(h.settings.PlayTimeoutMs);
            ASSERT_EQ(CountOfType(a.peer->all, NetMsgType::SC_PlayResult), 1);
            h.Disconnect(a);  // the match ends, its replay is written
            ASSERT_EQ(h.replays.size(), 1u);

            std::vector<gameserver::ReplayEvent> events;
            ASSERT_TRUE(engine::json::Read(h.replays[0].replayData, events));
            std::vector<int> starts, results;
            // Plays are gathered in a list for each side, so a missing or an extra one shows.
            // `counted` holds the card that the same side's play result names. Index 0 is home and
            // 1 is away.
            std::array<std::vector<std::string>, 2> played;
            std::array<std::string, 2> counted;
            for (const auto& e : events) {
                if (e.MsgType == static_cast<int>(NetMsgType::SC_TurnStart)) starts.push_back(e.HomeAway);
                if (e.MsgType == static_cast<int>(NetMsgType::SC_PlayResult)) {
                    results.push_back(e.HomeAway);
                    counted.at(e.HomeAway) = Decode<SCPlayResult>(e.ReplayMsg).MyUseTacticCard.Name;
                }
                if (e.MsgType == static_cast<int>(NetMsgType::CS_Play))
                    played.at(e.HomeAway).push_back(Decode<CSPlay>(e.ReplayMsg).UseTacticCard.Name);
            }
            // One turn was played, so each message type appears once per side with home before
            // away. A second turn would give 0, 1, 0, 1.
            EXPECT_EQ(starts, (std::vector<int>{0, 1}));
            EXPECT_EQ(results, (std::vector<int>{0, 1}));
            for (int side = 0; side < 2; ++side) {
                // Comparing with a one-element list fails on an empty list, where a timed-out
                // seat's card wasn't recorded, and on two entries, where the second play slipped
                // in. The name comes from the result, so the check holds whichever card the server
                // counted.
                EXPECT_EQ(played[side], std::vector<std::string>{counted[side]}) << "side " << side;
            }
        }
    }
    EXPECT_TRUE(seenAwayFirstSeat) << "no seed put the first seat away";
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}

// Rematch exchanges, from the game end of a one-inning match.
TEST(MatchSession, RematchTable) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    struct Case {
        const char* name;
        MatchType type;
        // The last argument is the second player and is null in a match against the bot, so bot
        // cases must not use it. The two numbers after it are the messages the first player must
        // have received by the end.
        std::function<void(Harness&, Harness::Client&, Harness::Client*)> act;
        int rematchSuccess;
        int rematchFail;
    };
    auto send = [](Harness& h, Harness::Client& c, const auto& msg) { h.SendRaw(c, EncodeMessage(msg)); };
    std::vector<Case> cases = {
        {"both ask", MatchType::NORMAL,
         [&](Harness& h, Harness::Client& a, Harness::Client* b) {
             send(h, a, CSRematchRequest{});
             EXPECT_EQ(CountOfType(b->peer->all, NetMsgType::SC_RematchRequest), 1);
             // A request from the second player while the first one's is pending works as the
             // acceptance, so both are told at once. The rematch itself begins only after both
             // have also sent their ready.
             send(h, *b, CSRematchRequest{});
             EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_RematchAccept), 1);
             EXPECT_EQ(CountOfType(b->peer->all, NetMsgType::SC_RematchAccept), 1);
             send(h, a, CSRematchReady{});
             send(h, *b, CSRematchReady{});
         },
         1, 0},
        {"one asks and times out", MatchType::NORMAL,
         [&](Harness& h, Harness::Client& a, Harness::Client*) {
             send(h, a, CSRematchRequest{});
             h.scheduler.Advance(h.settings.RematchTimeoutMs);
         },
         0, 1},
        {"one leaves", MatchType::NORMAL,
         [&](Harness& h, Harness::Client& a, Harness::Client* b) {
             send(h, a, CSRematchRequest{});
             // Leaving after the game end makes the pending request fail. The shared checks below
             // also make sure that the other player gets no exit notice for it.
             h.Disconnect(*b);
         },
         0, 1},
        {"both at once", MatchType::NORMAL,
         [&](Harness& h, Harness::Client& a, Harness::Client* b) {
             send(h, a, CSRematchRequest{});
             send(h, *b, CSRematchRequest{});
             // The ready messages come in the opposite order to the first case, so success must
             // not depend on which seat is ready first.
             send(h, *b, CSRematchReady{});
             send(h, a, CSRematchReady{});
         },
         1, 0},
        {"a bot accepts", MatchType::BOT,
         [&](Harness& h, Harness::Client& a, Harness::Client*) {
             send(h, a, CSRematchRequest{});
             // The bot answers after a delay of its own. Moving the clock by the longest one
             // covers whatever delay it picked.
             h.scheduler.Advance(h.settings.BotRematchDelayMaxMs);
             EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_RematchAccept), 1);
             send(h, a, CSRematchReady{});
         },
         1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(OneInning());
        std::vector<std::string> players =
            c.type == MatchType::BOT ? std::vector<std::string>{"a"} : std::vector<std::string>{"a", "b"};
        auto ids = h.CreateMatch(c.type, players, 21);
        // The players are joined with no rematches wanted, so they stop at the game end. Nothing
        // is delivered to them after Run, so they don't react to what follows, and the case sends
        // the rematch messages over their connections itself.
        auto& a = h.Join(ids[0], "a", Policy::FirstEffect);
        Harness::Client* b = ids.size() > 1 ? &h.Join(ids[1], "b", Policy::FirstEffect) : nullptr;
        h.Run();
        ASSERT_TRUE(a.player->Done());
        auto sideBefore =
            Decode<SCMatchSucess>(OfType(a.peer->all, NetMsgType::SC_MatchSuccess).at(0)).HomeAway;
        c.act(h, a, b);
        EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_RematchSuccess), c.rematchSuccess);
        EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_RematchFail), c.rematchFail);
        // Never an exit notice after the game end, and the connection stays open.
        EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_ExitOpponent), 0);
        EXPECT_FALSE(a.peer->closed);
        if (c.rematchSuccess) {
            auto again = Decode<SCRematchSucess>(OfType(a.peer->all, NetMsgType::SC_RematchSuccess).at(0));
            // The sides change over for the rematch, so a player who was home is now away.
            EXPECT_EQ(again.HomeAway, Opposite(sideBefore));
            EXPECT_EQ(again.MyTacticCardDeck.size(), 12u);
            // No turn of the new match before the player's turn ready.
            int starts = CountOfType(a.peer->all, NetMsgType::SC_TurnStart);
            h.scheduler.Advance(1000);
            EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_TurnStart), starts);
        }
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}

// At most two rematches in a row; the third request fails at once.
TEST(MatchSession, AtMostTwoRematches) {
    Harness h(OneInning());
    auto ids = h.CreateMatch(MatchType::BOT, {"a"}, 31);
    // The player wants three rematches, one more than is allowed. That makes three games in all,
    // the first and two rematches, and one failed request.
    auto& a = h.Join(ids[0], "a", Policy::FirstEffect, 3);
    h.Run();
    EXPECT_EQ(a.player->GamesFinished(), 3);
    EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_RematchSuccess), 2);
    EXPECT_EQ(CountOfType(a.peer->all, NetMsgType::SC_RematchFail), 1);
    ExpectClean(a);
}

// Two matches on one shard: one player's bad behaviour and exit leave the other match untouched.
TEST(MatchSession, MatchesStayIsolated) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    Harness h(OneInning());
    // Both matches use the same seed and the same player names, so only the session ids keep them
    // apart. The ids are given here because the harness would build the same default for both.
    auto first = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 41, "gsess-1");
    auto second = h.CreateMatch(MatchType::NORMAL, {"a", "b"}, 41, "gsess-2");
    auto& a1 = h.Raw();
    CSLogin login;
    login.PlayerSessionID = first[0];
    login.PlayerID = "a";
    login.TacticCardDeck = TestDeck();
    h.SendRaw(a1, EncodeMessage(login));
    h.SendRaw(a1, EncodeMessage(CSMatchStart{}));
    auto& b1 = h.Join(first[1], "b");
    auto& a2 = h.Join(second[0], "a");
    auto& b2 = h.Join(second[1], "b");
    // Lets the joined players answer what has reached them so far, including b1's turn ready,
    // without moving the clock. The turn of the first match then waits only for the message sent
    // next.
    h.Deliver();
    h.SendRaw(a1, EncodeMessage(CSTurnReady{}));
    // The first match waits for a1's play; garbage and an exit there.
    EXPECT_EQ(CountOfType(b1.peer->all, NetMsgType::SC_TurnStart), 1);
    // Three kinds of bad input: text that breaks off as JSON, well-formed JSON with a message type
    // of 9999, and a run of control bytes. The core has to get past each of them and still handle
    // the exit that follows.
    h.SendRaw(a1, "{not json");
    h.SendRaw(a1, R"({"MsgType":9999})");
    h.SendRaw(a1, std::string(100, '\x01'));
    h.Disconnect(a1);
    h.Run();
    EXPECT_TRUE(a2.player->Done());
    EXPECT_EQ(a2.player->GamesFinished(), 1);
    EXPECT_EQ(b2.player->GamesFinished(), 1);
    ExpectClean(a2);
    ExpectClean(b2);
    // Only the partner of the player who left is told. The other match has players of the same
    // names, so a notice sent by player name instead of by match would show up there.
    EXPECT_EQ(CountOfType(b1.peer->all, NetMsgType::SC_ExitOpponent), 1);
    EXPECT_EQ(CountOfType(a2.peer->all, NetMsgType::SC_ExitOpponent), 0);
    EXPECT_EQ(CountOfType(b2.peer->all, NetMsgType::SC_ExitOpponent), 0);
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}
