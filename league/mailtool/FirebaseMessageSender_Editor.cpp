/*
 * Writes mailbox messages to the database, either one at a time or as a campaign over the ids
 * found in the league node. A campaign method gives Run a function that makes the messages for one
 * id; Run loads what earlier runs recorded, reads the player list, and passes each message not yet
 * recorded to SendMessage. Progress is kept at two levels in the store: whole players in the
 * campaign's own table, single messages in SentMessageRecord. Every database call blocks until its
 * answer or a timeout, so messages go out one after another.
 */
#include "league/mailtool/FirebaseMessageSender_Editor.h"

#include <future>
#include <memory>

#include "engine/Log.h"
#include "league/LeagueUserData.h"
#include "league/SQLManagerExtenstion.h"
#include "league/mailtool/Error_2021_6_3_ResetRecord.h"
#include "league/mailtool/Error_2021_8_3_SendRecord.h"
#include "league/mailtool/SentMessageRecord.h"
#include "platform/DatabasePath.h"

namespace {

// The limit holds for each database call on its own, not for a whole campaign.
constexpr auto kAnswerTimeout = std::chrono::seconds(30);

// Turns a callback-style call into a blocking one. The callback shares ownership of the promise,
// so an answer that comes after the timeout still finds a live object to fill. The thread that
// delivers the callbacks must not call this, or it would wait for itself until the timeout.
template <class T, class Call>
platform::AsyncResult<T> Await(Call call) {
    auto promise = std::make_shared<std::promise<platform::AsyncResult<T>>>();
    auto future = promise->get_future();
    call([promise](platform::AsyncResult<T> r) { promise->set_value(std::move(r)); });
    if (future.wait_for(kAnswerTimeout) != std::future_status::ready)
        return platform::AsyncResult<T>::Fault("no answer from the database");
    return future.get();
}

}  // namespace

FirebaseMessageSender_Editor::FirebaseMessageSender_Editor(platform::DatabaseReference root,
                                                           SQLManager& store)
    : _Reference(root.Child("Messages")), _League(root.Child("LeagueUserDatas")), store_(store) {}

bool FirebaseMessageSender_Editor::SendMessage(const UserMessage& message, std::string* error) {
    // A player id or title that is not a database key gives an invalid reference, refused here.
    // Each must be one key: an id read from the league node never reaches another player's path.
    if (!platform::IsValidDatabaseKey(message.ID) || !platform::IsValidDatabaseKey(message.Title)) {
        if (error) *error = "not a usable player id or title: " + message.ID + " / " + message.Title;
        return false;
    }
    // The title is the last key of the path: id "u1" with title "Notice" is written to
    // Messages/u1/Notice.
    auto target = _Reference.Child(message.ID).Child(message.Title);
    auto result =
        Await<void>([&](auto done) { target.SetRawJsonValueAsync(engine::json::Write(message), done); });
    // The caller's string is touched only on a fault; after a success it keeps whatever it held
    // before.
    if (result.IsFaulted() && error) *error = result.error;
    return result.IsCompleted();
}

bool FirebaseMessageSender_Editor::SendMessage(const std::string& id, const std::string& title,
                                               const std::string& text, bool showPopup, LOCALDATA_TYPE type,
                                               bool isSet, const std::string& key, const std::string& value,
                                               std::string* error) {
    return SendMessage(UserMessage(id, title, text, showPopup, type, isSet, key, value), error);
}

// Loads the league node into players_ and its ids into _UserNames. The snapshot is kept because a
// campaign may look up a player's record while it makes his messages. When the read fails, both
// members keep their earlier contents and the report carries the error.
bool FirebaseMessageSender_Editor::ReadPlayers(Report& report) {
    auto read = Await<platform::DataSnapshot>([&](auto done) { _League.GetValueAsync(done); });
    if (read.IsFaulted()) {
        report.readFailed = true;
        report.error = read.error;
        return false;
    }
    players_ = std::move(read.value);
    _UserNames.clear();
    // A node that does not exist leaves the list empty, so the campaign ends with 0 players and no
    // error.
    if (players_.Exists()) {
        if (players_.Value().is_object())
            _UserNames = players_.ChildKeys();
        else
            _UserNames = {players_.Key()};
    }
    report.players = static_cast<int>(_UserNames.size());
    return true;
}

// The Record type chooses the table of handled players, and through it the identity of the
// campaign. The messages function is called only after the player list is loaded, and only for
// players not yet handled.
template <class Record>
FirebaseMessageSender_Editor::Report FirebaseMessageSender_Editor::Run(
    const std::function<std::vector<UserMessage>(const std::string& id)>& messages) {
    Report report;
    // The table name also marks this campaign's rows in SentMessageRecord. Changing it would make
    // every player look unpaid.
    const std::string campaign = Record::SqlSchema().name;
    // Both tables are created ahead of the reads below, since the store may be new.
    store_.CreateTable<Record>();
    store_.CreateTable<SentMessageRecord>();
    std::set<std::string> handled;
    for (const auto& row : SQLManagerExtenstion::Selects<Record>(store_)) handled.insert(row.Id);
    std::set<std::pair<std::string, std::string>> sent;  // (player, title) of this campaign
    // Campaigns share this table, so another campaign's message with the same title must not count
    // as sent here.
    for (const auto& row : SQLManagerExtenstion::Selects<SentMessageRecord>(store_))
        if (row.Campaign == campaign) sent.emplace(row.Id, row.Title);
    engine::Log::Error("SavedRecordListCount : " + std::to_string(handled.size()));
    if (!ReadPlayers(report)) return report;
    for (std::size_t i = 0; i < _UserNames.size(); ++i) {
        const std::string& id = _UserNames[i];
        if (handled.count(id)) {
            ++report.skipped;
            continue;
        }
        engine::Log::Error("UserNames_" + std::to_string(i) + " : " + id);
        // Stays true when a message is skipped as already sent. If one run writes "Notice" but
        // fails on "Notice1", the next run skips the first, writes the second, and can then record
        // the player as handled.
        bool all = true;
        for (const auto& message : messages(id)) {
            // Written by an earlier run that failed on another of his messages: the player may have
            // taken it since, and sending it again would pay twice.
            if (sent.count({id, message.Title})) continue;
            std::string why;
            if (!SendMessage(message, &why)) {
                ++report.failed;
                all = false;
                engine::Log::Error("message to " + id + " not written: " + why);
                // One failed write does not hold back the player's other messages or the players
                // after him.
                continue;
            }
            ++report.sent;
            // Recorded at once; a run that cannot record what it sent stops before sending more.
            if (!store_.Insert(SentMessageRecord(campaign, id, message.Title))) {
                ++report.failed;
                report.error = "the store cannot record the message \"" + message.Title + "\" sent to " + id;
                engine::Log::Error(report.error);
                return report;
            }
            sent.emplace(id, message.Title);
        }
        // Recorded as soon as the player's messages are in: a later run skips him.
        if (all && store_.Insert(Record(id))) handled.insert(id);
    }
    // Counts the players of earlier runs too, so it grows from run to run, unlike the report's
    // numbers.
    engine::Log::Error("ListCount : " + std::to_string(handled.size()));
    return report;
}

FirebaseMessageSender_Editor::Report FirebaseMessageSender_Editor::Error_2021_8_3_1() {
    Report count;
    if (!ReadPlayers(count)) return count;
    engine::Log::Error("Error_2021_8_3_UserName dataCount : " + std::to_string(count.players));
    // With 100 players or fewer nothing is sent and the report holds only the count; 101 is the
    // smallest number that starts the campaign. Run then reads the list afresh.
    if (count.players <= 100) return count;
    return Run<Error_2021_8_3_SendRecord>([](const std::string& id) {
        // The two titles must differ, because messages of one player with the same title overwrite
        // each other. Only the gem message asks for a popup.
        return std::vector<UserMessage>{
            UserMessage(id, "Notice", "error compensation", true, LOCALDATA_TYPE::GOOD, false, "GEM", "100"),
            UserMessage(id, "Notice1", "error compensation1", false, LOCALDATA_TYPE::GOOD, false, "COIN",
                        "500"),
        };
    });
}

// The title becomes a database key, so a translation must avoid the characters such keys forbid,
// such as a full stop or slash. The text has no such limit.
std::pair<std::string, std::string> FirebaseMessageSender_Editor::CompensationText(
    const std::string& country) {
    if (country == "kr") return {"오류에 대한 보상", "리그 랭크 오류 보상입니다. (100 보석)"};
    if (country == "jp") return {"エラーの補償", "リーグランク誤差補正。 (100宝石)"};
    if (country == "tw") return {"錯誤補償", "聯賽排名誤差補償。 (100寶石)"};
    // Any other code, including an empty one, gets English.
    return {"compensation for errors", "League rank error compensation. (100 Gems)"};
}

FirebaseMessageSender_Editor::Report FirebaseMessageSender_Editor::Error_2021_6_3_16_20_1() {
    return Run<Error_2021_6_3_ResetRecord>([this](const std::string& id) {
        std::string country;
        // The country comes from the snapshot already loaded, without another request. A record
        // that cannot be parsed leaves it empty, and the player still gets his messages, in
        // English.
        if (auto record = LeagueUserData::Parse(players_.Child(id).Value())) country = record->_Country;
        auto [title, text] = CompensationText(country);
        // League_Status is sent with the set flag on, since adding 0 would change nothing; the
        // gems are added.
        return std::vector<UserMessage>{
            UserMessage(id, "League test", "test", false, LOCALDATA_TYPE::GOOD, true, "League_Status", "0"),
            UserMessage(id, title, text, true, LOCALDATA_TYPE::GOOD, false, "GEM", "100"),
        };
    });
}
