/*
 * Checks the framing, message codec, card and play-result code of a match against fixed tables and
 * against the document reader and writer in engine::json. The framing tests push headers and
 * payloads through EncodeFrame and FrameReader, while the codec tests go through DecodeHeader,
 * DecodeAs, DecodeMessage and EncodeMessage. The later codec tests treat engine::json as the
 * reference: WriteWire must give the same text as json::Write, and TryReadWire must either decline
 * or read what json::Read reads. Expected ids and key spellings are written out as literals, so a
 * change to the wire format shows up here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "match/net/NetMessages.h"

using namespace match::net;
namespace json = engine::json;

namespace {

// Builds the four-byte length prefix with the highest byte first, without EncodeFrame, so that
// lengths the writer refuses can be fed to the reader too. For 16385 (0x4001) the bytes are 00 00
// 40 01. The casts are required because a braced list does not allow narrowing to char.
std::string Header(std::uint32_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF),
                       static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

}  // namespace

// What a reader does with a header of each length: accepted lengths give a frame, the others poison it.
TEST(FrameCodec, HeaderLengthsTable) {
    // The accepted range is 1 to 16384, and the table has both ends and the nearest value outside
    // each. 0xFFFFFFFF has every bit set, so it would come out as -1 if the length were handled as
    // a signed 32-bit number.
    struct Case {
        std::uint32_t length;
        bool accepted;
    } cases[] = {{0, false}, {1, true}, {100, true}, {16384, true}, {16385, false}, {0xFFFFFFFFu, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        FrameReader reader;
        reader.Append(Header(c.length));
        // A refused length gets no payload bytes, so the reader has to report it from the header
        // alone instead of waiting for more input.
        if (c.accepted) reader.Append(std::string(c.length, 'x'));
        std::string payload;
        auto status = reader.Next(payload);
        if (c.accepted) {
            EXPECT_EQ(status, FrameReader::Status::Frame);
            EXPECT_EQ(payload.size(), c.length);
        } else {
            EXPECT_EQ(status, FrameReader::Status::BadHeader);
            EXPECT_EQ(reader.BadHeaderLength(), c.length);
            // Nothing more comes out of a broken stream, whatever follows.
            reader.Append(EncodeFrame("{}"));
            EXPECT_EQ(reader.Next(payload), FrameReader::Status::BadHeader);
        }
        // The writer refuses exactly the lengths the reader refuses.
        if (c.length <= 16385) {
            // EncodeFrame signals refusal with an empty string. The guard above leaves out only
            // 0xFFFFFFFF, which would need a payload string of about four gigabytes.
            EXPECT_EQ(!EncodeFrame(std::string(c.length, 'x')).empty(), c.accepted);
        }
    }
}

TEST(FrameCodec, FramesInAnyPieces) {
    // With four header bytes per frame the stream is 7 + 7 + 16388 = 16402 bytes. Pieces of 7
    // therefore end exactly on the first two frame boundaries and then cut the large frame many
    // times, leaving a last piece of one byte.
    std::string stream = EncodeFrame("one") + EncodeFrame("two") + EncodeFrame(std::string(16384, 'z'));
    // Byte by byte, then all at once: the same three payloads.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        SCOPED_TRACE(piece);
        FrameReader reader;
        std::vector<std::string> got;
        for (std::size_t i = 0; i < stream.size(); i += piece) {
            // substr shortens the last piece when fewer than `piece` bytes remain. Next is then
            // called until it stops giving frames, because one piece can complete several: the
            // whole stream in one piece yields three.
            reader.Append(stream.substr(i, piece));
            std::string payload;
            while (reader.Next(payload) == FrameReader::Status::Frame) got.push_back(payload);
        }
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0], "one");
        EXPECT_EQ(got[1], "two");
        EXPECT_EQ(got[2].size(), 16384u);
        // Zero buffered bytes shows that each frame's header and payload were both removed, with
        // nothing left to be misread as the next header.
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(NetCodec, PingsAreTheBareType) {
    // The whole payload is compared, so an extra member or a renumbered id fails.
    EXPECT_EQ(PingPayload(NetMsgType::CS_Ping), R"({"MsgType":1055})");
    EXPECT_EQ(PingPayload(NetMsgType::SC_Ping), R"({"MsgType":3058})");
}

// Written keys keep their case, every member is written, enumerations are integers, null stays null.
TEST(NetCodec, WritesEveryMemberWithExactKeys) {
    // Only two members are set, so the rest of the text pins the defaults. An unset
    // OpponentCountry is written as null, whereas an empty OpponentTeamName is written as an empty
    // string.
    SCMatchSucess match;
    match.MyTeamName = "Tigers";
    match.HomeAway = TeamType::AWAY;
    std::string text = EncodeMessage(match);
    EXPECT_EQ(
        text,
        R"({"MsgType":3048,"StadiumIndex":0,"MyTeamName":"Tigers","MyTeamLv":0,"MyELO":0,)"
        R"("OpponentTeamName":"","OpponentTeamLv":0,"OpponentELO":0,"OpponentCountry":null,"HomeAway":1,)"
        R"("MyTacticCardDeck":[],"OpponentTacticCardDeck":[]})");

    // The rematch record has the same members under its own id.
    SCRematchSucess rematch(match);
    // The first 16 characters run through the comma after the id. They show that building the
    // rematch from `match` does not carry over the id 3048.
    EXPECT_EQ(EncodeMessage(rematch).substr(0, 16), R"({"MsgType":3055,)");

    HomeplateAdReward reward{"HOMEPLATE", 3, "x"};
    EXPECT_EQ(json::Write(reward), R"({"assetCode":"HOMEPLATE","cnt":3,"useResults":"x"})");

    TacticCard card;
    card.Name = "CARD_HIT";
    card.UseType = TacticCardUseType::INSTANT;
    card.Target = TacticCardTarget::BATTER;
    auto j = json::ToJson(card);
    // The count, the first key and the last key together pin the member list and its order. Adding
    // a member to TacticCard means updating this number, and the last key too if the member goes
    // at the end.
    ASSERT_EQ(j.size(), 27u);
    EXPECT_EQ(j.begin().key(), "Name");
    EXPECT_EQ(j["UseType"], 19);
    EXPECT_EQ(j["Target"], 5);
    EXPECT_EQ((--j.end()).key(), "IsConditionAvailable");
}

TEST(NetCodec, ReadsLeniently) {
    // Case-variant keys, unknown keys and absent members.
    std::string text =
        R"({"msgtype":3050,"battleresult":3,"Runners":[],"INNING":2,"Extra":{"a":1},"OutCount":1,)"
        R"("MyUseTacticCard":{"name":"CARD_HIT","isactivateeffect":true,"PF1Rate":30,"PF2Rate":70}})";
    DecodedPayload decoded;
    std::string error;
    // Decoding takes two steps: DecodeHeader fills `decoded` with the type, and DecodeAs then
    // fills a record from that same object, so the header has to succeed first.
    ASSERT_TRUE(DecodeHeader(text, decoded, &error)) << error;
    EXPECT_EQ(decoded.type, NetMsgType::SC_PlayResult);
    SCPlayResult result;
    ASSERT_TRUE(DecodeAs(decoded, result, &error)) << error;
    EXPECT_EQ(result.BattleResult, WinLoseDraw::DRAW);
    EXPECT_EQ(result.Inning, 2);
    EXPECT_EQ(result.OutCount, 1);
    EXPECT_TRUE(result.Runners.empty());
    // HomeScore is absent from the text, so it keeps the value the record was constructed with.
    EXPECT_EQ(result.HomeScore, 0);
    EXPECT_EQ(result.MyUseTacticCard.Name, "CARD_HIT");
    EXPECT_TRUE(result.IsActiveRoulette());

    // A null list or string reads as empty.
    CSLogin login;
    // Null keeps what the target already holds, so the two members come out empty because `login`
    // is freshly constructed.
    ASSERT_TRUE(
        DecodeMessage(R"({"MsgType":1047,"PlayerSessionID":null,"TacticCardDeck":null})", login, &error));
    EXPECT_TRUE(login.PlayerSessionID.empty());
    EXPECT_TRUE(login.TacticCardDeck.empty());
}

TEST(NetCodec, RefusesWhatIsNotAMessage) {
    // The last text has a valid type, yet 1e400 in a member the header does not need still makes
    // DecodeHeader fail, as it lies beyond the range of a double.
    const char* bad[] = {"not json",          "[1,2]", R"({"MsgType":"CS_Login"})",
                         "{\"MsgType\":1047", "",      R"({"MsgType":1055,"Pad":1e400})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        DecodedPayload decoded;
        std::string error;
        EXPECT_FALSE(DecodeHeader(text, decoded, &error));
        EXPECT_FALSE(error.empty());
    }
    // A type error inside the record is reported with its path and leaves the record untouched.
    CSPlay play;
    // The name is preset because the text gives a valid Name before the bad Lv. Decoding straight
    // into `play` would leave "x" behind when the error comes.
    play.UseTacticCard.Name = "keep";
    std::string error;
    EXPECT_FALSE(DecodeMessage(R"({"MsgType":1050,"UseTacticCard":{"Name":"x","Lv":"ten"}})", play, &error));
    EXPECT_EQ(error, "UseTacticCard.Lv: expected integer");
    EXPECT_EQ(play.UseTacticCard.Name, "keep");
}

// Sets all 27 members that the key test counts, so a new member of TacticCard should be set here
// as well. The card travels inside a CSPlay, which also covers a nested record.
TEST(NetCodec, RoundTripsEveryCardMember) {
    TacticCard card;
    card.Name = "CARD_STEALBASE";
    card.Target = TacticCardTarget::BOTH;
    card.UseType = TacticCardUseType::NORMAL;
    card.Script = "STEAL";
    card.Lv = 7;
    card.Cost = 3;
    // 1.5 is exact in binary, so comparing the floats for equality after the round trip is sound.
    card.CostReturn = 1.5f;
    card.DrawCool = 2;
    card.DrawDelay = 1;
    card.Endure = 4;
    card.RunnerLv = 5;
    card.BatterRunnerLv = 6;
    card.PF1 = 40;
    card.PF2 = 60;
    card.IsDraw = card.IsAvailable = card.IsShown = card.IsActivateEffect = card.IsDestroy = true;
    card.RemainDrawCool = 8;
    card.RemainUseCool = 9;
    card.UseCount = 10;
    card.PF1Rate = 40;
    card.PF2Rate = 60;
    card.IsCostAvailable = card.IsInstantAvailable = card.IsConditionAvailable = true;
    CSPlay play;
    play.UseTacticCard = card;
    CSPlay back;
    std::string error;
    ASSERT_TRUE(DecodeMessage(EncodeMessage(play), back, &error)) << error;
    EXPECT_EQ(back, play);
}

TEST(TacticCard, TypeWordsLaterWins) {
    // Target and use type are set independently. In the first row INSTANT replaces the NORMAL that
    // REGULAR gives, and the target stays NONE. In the last row ALL after PITCHER gives BOTH, and
    // the use type stays NONE.
    struct Case {
        std::vector<std::string> words;
        TacticCardTarget target;
        TacticCardUseType use;
    } cases[] = {
        {{"REGULAR", "INSTANT", "CARD"}, TacticCardTarget::NONE, TacticCardUseType::INSTANT},
        {{"BATTER", "REGULAR", "CARD"}, TacticCardTarget::BATTER, TacticCardUseType::NORMAL},
        {{"PITCHER", "ALL"}, TacticCardTarget::BOTH, TacticCardUseType::NONE},
    };
    for (const auto& c : cases) {
        TacticCard card;
        card.ApplyTypeWords(c.words);
        EXPECT_EQ(card.Target, c.target);
        EXPECT_EQ(card.UseType, c.use);
    }
}

TEST(SCPlayResult, ActiveRouletteTable) {
    auto card = [](bool fired, int r1, int r2) {
        TacticCard c;
        c.IsActivateEffect = fired;
        c.PF1Rate = r1;
        c.PF2Rate = r2;
        return c;
    };
    // Either side's card can make the roulette active, but one card must meet the whole condition.
    // In the third row my card fired with rates 60 and 0 while the other holds 50 and 50 without
    // firing, and the two do not add up to an active roulette.
    struct Case {
        TacticCard mine, theirs;
        bool active;
    } cases[] = {
        {card(true, 30, 70), card(false, 0, 0), true},
        {card(false, 0, 0), card(true, 50, 50), true},
        {card(true, 60, 0), card(false, 50, 50), false},
        {card(false, 50, 50), card(false, 50, 50), false},
    };
    for (const auto& c : cases) {
        SCPlayResult r;
        r.MyUseTacticCard = c.mine;
        r.OpponentUseTacticCard = c.theirs;
        EXPECT_EQ(r.IsActiveRoulette(), c.active);
    }
}

// The table's cost at the card's level, whatever Cost the card carries.
TEST(TacticCard, TableLookups) {
    TacticCard card;
    card.Name = "CARD_HIT";
    // 99 matches no expected cost, so a GetCost that returned this member would fail both checks
    // below.
    card.Cost = 99;
    card.Lv = 1;
    EXPECT_EQ(card.GetCost(), 3);
    card.Lv = 6;
    EXPECT_EQ(card.GetCost(), 2);
    EXPECT_EQ(card.GetImageName(), "card_hit");
    card.Name = "CARD_NOSUCH";
    // An unknown name gives 0 and an empty image name rather than an error.
    EXPECT_EQ(card.GetCost(), 0);
    EXPECT_EQ(card.GetImageName(), "");
}

// The streaming writer gives byte for byte what the document writer gives, for values that need care:
// escapes, invalid UTF-8, non-ASCII, floats of every shape, nulls and empty lists.
TEST(NetCodec, StreamingWriterMatchesTheDocumentWriter) {
    // These reach each path of AppendString: the empty and plain names are copied whole, the third
    // is escaped in place, and the others go through the document writer. The third has 18
    // characters and 2 escapes, so with its quotes it takes 22 bytes. 0x7F counts as unprintable
    // there because the table stops just before it.
    const std::string names[] = {"",
                                 "CARD_FASTBALL",
                                 "quote\" and \\ slash",
                                 "tab\tline\nfeed\x01",
                                 "\xed\x95\x9c",
                                 "bad \xff utf-8",
                                 "del \x7f"};
    const float floats[] = {0.0f, 1.5f, 0.1f, -2.25f, 15.0f, 1e-7f, 3.4e38f, 1e21f};
    for (const auto& name : names) {
        for (float f : floats) {
            SCOPED_TRACE(name + " " + std::to_string(f));
            TacticCard card;
            card.Name = name;
            card.Script = name;
            card.CostReturn = f;
            card.Lv = -7;
            card.UseType = TacticCardUseType::INSTANT;
            card.IsAvailable = true;

            SCTurnStart start;
            start.MyDrawCards = {card, TacticCard{}};
            start.DisplayCost = f;
            // Negating 0.0f gives negative zero, so the sign of a zero is compared as well.
            start.OpponentDisplayCost = -f;
            EXPECT_EQ(WriteWire(start), json::Write(start));

            SCPlayResult result;
            result.MyUseTacticCard = card;
            result.ReturnCost = f;
            result.Runners = {RunnerInfo{3, BaseType::B1, BaseType::HOME, false}, RunnerInfo{}};
            EXPECT_EQ(WriteWire(result), json::Write(result));
            result.Runners.clear();
            EXPECT_EQ(WriteWire(result), json::Write(result));

            SCMatchSucess match;
            match.MyTeamName = name;
            match.MyTacticCardDeck = {card};
            EXPECT_EQ(WriteWire(match), json::Write(match));  // OpponentCountry null
            match.OpponentCountry = name;
            EXPECT_EQ(WriteWire(match), json::Write(match));

            CSLogin login;
            login.PlayerSessionID = name;
            login.TacticCardDeck = {card, card};
            EXPECT_EQ(WriteWire(login), json::Write(login));
        }
    }
    // JSON has no form for these values, and AppendDouble writes null for both. Comparing text
    // also avoids NaN being unequal to itself.
    const float odd[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float f : odd) {
        SCTurnStart start;
        start.DisplayCost = f;
        EXPECT_EQ(WriteWire(start), json::Write(start));
    }
    EXPECT_EQ(WriteWire(CSTurnReady{}), json::Write(CSTurnReady{}));
    EXPECT_EQ(WriteWire(NetMsgBase{}), json::Write(NetMsgBase{}));
}

namespace {

// Reads `text` both ways: the plain reader takes it exactly when `plain`, and whatever it takes reads
// as the document reader reads it; the decoder as a whole answers as the document reader does, error
// text included.
template <class T>
void ExpectReadsAsTheDocumentReader(const std::string& text, bool plain) {
    SCOPED_TRACE(text);
    // Each reader gets its own fresh record, since members missing from the text keep their old
    // values and a shared object would hide a member that one reader skipped.
    T viaDocument;
    std::string documentError;
    const bool documentOk = json::Read(text, viaDocument, &documentError);

    T viaWire;
    EXPECT_EQ(TryReadWire(text, viaWire), plain);
    if (plain) {
        EXPECT_TRUE(documentOk);
        // Comparing the written text rather than the records also tells -0.0 from 0.0, which
        // compare equal as numbers.
        EXPECT_EQ(WriteWire(viaWire), WriteWire(viaDocument));
    }

    T decoded;
    std::string error;
    EXPECT_EQ(DecodeMessage(text, decoded, &error), documentOk);
    if (documentOk) {
        EXPECT_EQ(WriteWire(decoded), WriteWire(viaDocument));
    } else {
        EXPECT_EQ(error, documentError);
    }
}

}  // namespace

TEST(NetCodec, StreamingReaderAgreesWithTheDocumentReader) {
    SCPlayResult full;
    full.MsgType = NetMsgType::SC_PlayResult;
    full.MyUseTacticCard.Name = "CARD_FASTBALL";
    full.MyUseTacticCard.CostReturn = 0.1f;
    full.MyUseTacticCard.UseType = TacticCardUseType::INSTANT;
    full.MyUseTacticCard.IsActivateEffect = true;
    full.ReturnCost = -2.5f;
    full.Runners = {RunnerInfo{3, BaseType::B1, BaseType::HOME, false}, RunnerInfo{}};
    full.IsGameEnd = true;
    const std::string written = WriteWire(full);

    // `plain` says whether TryReadWire takes the text, not whether the text is valid: a repeated
    // key is declined yet still decodes. An unknown member must be readable too, so 1 followed by
    // 400 zeros is declined because Skip checks it against the range of a double. A ReturnCost of
    // -0 is taken as an integer and becomes positive zero, as in the document reader.
    const struct {
        std::string text;
        bool plain;
    } playResults[] = {
        {written, true},
        {" {\n\t\"MsgType\" : 3050 ,\r\n \"Dice\":7 } ", true},
        {R"({"Dice":7,"MsgType":3050,"Extra":{"a":[1,2.5e3,true,null,"x"],"b":{}},"Inning":2})", true},
        {R"({"MsgType":3050,"Runners":[],"MyUseTacticCard":{}})", true},
        {R"({"MsgType":3050,"Runners":[null,{"BattingOrder":2}]})", true},
        {R"({"MsgType":3050,"MyUseTacticCard":null,"Runners":null})", true},  // null keeps records and lists
        {R"({"MsgType":3050,"MyUseTacticCard":{"Name":null,"CostReturn":2}})", true},
        {R"({"MsgType":3050,"ReturnCost":-0,"Dice":-0})", true},
        {R"({"MsgType":3050,"ReturnCost":-1.25E+1})", true},
        {R"({"MsgType":3050,"Unknown":"\u0041\n"})", false},  // escapes are the document reader's
        {R"({"MsgType":3050,"dice":7})", false},              // another case
        {R"({"MsgType":3050,"Dice":7,"DICE":8})", false},
        {R"({"MsgType":3050,"Dice":7,"Dice":8})", false},  // repeated: the last one stands
        {R"({"MsgType":3050,"MyUseTacticCard":{"Name":"CARD_\u0046"}})", false},
        {"{\"MsgType\":3050,\"MyUseTacticCard\":{\"Name\":\"\xed\x95\x9c\"}}", false},
        {"\xef\xbb\xbf{\"MsgType\":3050,\"Dice\":7}", false},  // a byte-order mark
        {R"({"MsgType":3050,"Dice":7.0})", false},             // a whole float in an integer
        {R"({"MsgType":3050,"Dice":null})", false},
        {R"({"MsgType":3050,"Dice":"7"})", false},
        {R"({"MsgType":3050,"Dice":3000000000})", false},
        {R"({"MsgType":3050,"ReturnCost":1e400})", false},
        {R"({"MsgType":3050,"Unknown":[1e400]})", false},  // not JSON to the document reader
        {R"({"MsgType":3050,"Unknown":1)" + std::string(400, '0') + "}", false},
        {R"({"MsgType":3050,"Runners":{}})", false},
        {R"({"MsgType":3050,"Runners":[{"CurrentBase":true}]})", false},
        {R"({"MsgType":3050,"Dice":01})", false},
        {R"({"MsgType":3050,"Dice":7}x)", false},
        {R"({"MsgType":3050,"Dice":7)", false},
        {R"({"MsgType":3050,"Dice":7,})", false},
    };
    for (const auto& c : playResults) ExpectReadsAsTheDocumentReader<SCPlayResult>(c.text, c.plain);

    ExpectReadsAsTheDocumentReader<SCMatchSucess>(R"({"MsgType":3048,"OpponentCountry":"kr"})", true);
    ExpectReadsAsTheDocumentReader<SCMatchSucess>(R"({"MsgType":3048,"OpponentCountry":null})", true);
    ExpectReadsAsTheDocumentReader<SCMatchSucess>(R"({"MsgType":3048,"OpponentCountry":5})", false);

    // The type read from the first member alone, where it stands first in plain form.
    const struct {
        // The second text breaks off inside Dice and is still accepted, so the peek does not check
        // the rest of the message. It does look just past the number, since 3050x and 3050.0 are
        // refused.
        const char* text;
        bool peeked;
    } peeks[] = {{R"({"MsgType":3058})", true},           {R"( { "MsgType" : 3050 , "Dice":[)", true},
                 {R"({"Dice":1,"MsgType":3050})", false}, {R"({"MsgType":3050.0})", false},
                 {R"({"msgtype":3050})", false},          {R"({"MsgType":3050x)", false}};
    for (const auto& p : peeks) {
        NetMsgType type = NetMsgType::NONE;
        EXPECT_EQ(PeekMsgType(p.text, type), p.peeked) << p.text;
        if (p.peeked) {
            EXPECT_TRUE(type == NetMsgType::SC_Ping || type == NetMsgType::SC_PlayResult);
        }
    }

    // Every message of a recorded match is taken by the plain reader.
    std::ifstream golden(DIAMOND_SOURCE_DIR "/server/gameserver/tests/golden/bot_match_seed7.txt");
    std::string line;
    // If the file cannot be opened the loop never runs and this stays 0, so the final check fails
    // instead of the test passing on no input.
    int lines = 0;
    while (std::getline(golden, line)) {
        DecodedPayload decoded;
        ASSERT_TRUE(DecodeHeader(line, decoded, nullptr));
        SCPlayResult result;
        SCTurnStart start;
        // Only the two record types declared above are read in full; a line of another type just
        // has to pass DecodeHeader.
        if (decoded.type == NetMsgType::SC_PlayResult) {
            EXPECT_TRUE(TryReadWire(line, result)) << line;
        }
        if (decoded.type == NetMsgType::SC_TurnStart) {
            EXPECT_TRUE(TryReadWire(line, start)) << line;
        }
        ++lines;
    }
    EXPECT_GT(lines, 20);
}
