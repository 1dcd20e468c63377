#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "server/gameserver/ReplayWriter.h"

using namespace gameserver;
namespace fs = std::filesystem;

namespace {

struct Folder {
    std::string dir =
        (fs::temp_directory_path() / ("diamond-replay-rec-" + std::to_string(::getpid()))).string();
    Folder() { fs::remove_all(dir); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(dir) / "replays", ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

ReplayTotalData Tail() {
    ReplayTotalData data;
    data.deckData = R"({"HomeTacticCardDeck":[],"AwayTacticCardDeck":[],"HomeTeamLv":3,"AwayTeamLv":4})";
    data.homeTeamName = "Sluggers \"A\" \\ \xED\x95\x9C";  // a quote, a backslash and a Korean syllable
    data.awayTeamName = "Comets";
    data.homeCountry = "kr";
    data.awayCountry = "";
    return data;
}

}  // namespace

// The document written as the match plays is, byte for byte, the document written whole at its end, for
// messages that need every kind of escaping, whether the events reach the file in one piece or several.
TEST(ReplayRecording, StreamedDocumentIsTheWholeDocument) {
    const std::vector<ReplayEvent> events = {
        {true, 0, 3048, R"({"MsgType":3048,"MyTeamName":"Sluggers \"A\" \\ x"})", 0},
        {false, 1, 1049, R"({"MsgType":1049})", 15},
        {true, 1, 3052, "{\"MsgType\":3052,\"Text\":\"\xED\x95\x9C\\u0001\\n\",\"Raw\":\"\x01\x7f\"}", 1200},
        {false, 0, 1050, R"({"MsgType":1050,"UseTacticCard":{"Name":"CARD_HIT","CostReturn":0.5}})",
         98765432100},
    };
    for (int flushEvery : {0, 1, 3}) {
        SCOPED_TRACE(flushEvery);
        Folder folder;
        ReplayWriter writer(folder.dir);
        auto recording = writer.Begin();
        ASSERT_NE(recording, nullptr);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto& e = events[i];
            recording->Add(e.IsServer, e.HomeAway, e.MsgType, e.ReplayMsg, e.Time);
            if (flushEvery > 0 && (i + 1) % static_cast<std::size_t>(flushEvery) == 0) recording->Flush();
        }
        const std::string path = recording->Finish(Tail());
        ASSERT_EQ(path, writer.PathOf(1));
        EXPECT_EQ(folder.Files(), std::vector<std::string>{"replay-1.json"});

        auto text = engine::ReadWholeFile(path);
        ASSERT_TRUE(text);
        ReplayDocument read;
        ASSERT_TRUE(engine::json::Read(*text, read));
        ReplayDocument whole{Tail()};
        whole.replay.replayData = engine::json::Write(events);
        whole.replay.gameReplayId = 1;
        whole.replay.crtDate = read.replay.crtDate;
        EXPECT_GT(read.replay.crtDate, 0);
        EXPECT_EQ(*text, engine::json::Write(whole));
    }
}

// Messages that keep coming between turns (a flood of emoticons) reach the file without waiting for the
// turn's end; the document still holds every one.
TEST(ReplayRecording, AFloodOfMessagesIsWrittenAsItComes) {
    Folder folder;
    ReplayWriter writer(folder.dir);
    auto recording = writer.Begin();
    const std::string chat = R"({"MsgType":1051,"EmoticonIndex":7})";
    for (int i = 0; i < 2000; ++i) recording->Add(false, 0, 1051, chat, i);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"recording-1.part"});
    EXPECT_GT(fs::file_size(fs::path(folder.dir) / "replays" / "recording-1.part"), 60000u);
    ReplayDocument read;
    ASSERT_TRUE(engine::json::Read(*engine::ReadWholeFile(recording->Finish(Tail())), read));
    std::vector<ReplayEvent> events;
    ASSERT_TRUE(engine::json::Read(read.replay.replayData, events));
    ASSERT_EQ(events.size(), 2000u);
    EXPECT_EQ(events.back().ReplayMsg, chat);
    EXPECT_EQ(events.back().Time, 1999);
}

TEST(ReplayRecording, MatchWithoutMessagesHasAnEmptyEventList) {
    Folder folder;
    ReplayWriter writer(folder.dir);
    const std::string path = writer.Begin()->Finish(Tail());
    ReplayDocument read;
    ASSERT_TRUE(engine::json::Read(*engine::ReadWholeFile(path), read));
    EXPECT_EQ(read.replay.replayData, "[]");
}

// A recording dropped unfinished (the server stopped mid-match) leaves nothing; one cut off by a crash is
// removed by the next start, whose numbering goes on after the documents there.
TEST(ReplayRecording, UnfinishedRecordingsLeaveNoDocument) {
    Folder folder;
    {
        ReplayWriter writer(folder.dir);
        writer.Begin()->Finish(Tail());
        auto dropped = writer.Begin();
        dropped->Add(true, 0, 3049, R"({"MsgType":3049})", 1);
        dropped->Flush();
        EXPECT_EQ(folder.Files().size(), 2u);
    }
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"replay-1.json"});

    std::ofstream(fs::path(folder.dir) / "replays" / "recording-9.part") << R"({"replay":{"replayData":"[)";
    ReplayWriter again(folder.dir);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"replay-1.json"});
    EXPECT_EQ(again.Begin()->Finish(Tail()), again.PathOf(2));
}

// A folder that cannot be written loses the replay with an error in the log and nothing half-written.
TEST(ReplayRecording, UnwritableFolderGivesUpTheReplay) {
    engine::Log::SetEcho(false);
    Folder folder;
    ReplayWriter writer(folder.dir);
    auto recording = writer.Begin();
    recording->Add(true, 0, 3049, R"({"MsgType":3049})", 1);
    fs::remove_all(folder.dir);
    recording->Flush();
    EXPECT_TRUE(recording->Failed());
    EXPECT_EQ(recording->Finish(Tail()), "");
    EXPECT_FALSE(fs::exists(folder.dir));
    engine::Log::SetEcho(true);
}
