#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "league/SQLManager.h"
#include "league/UserMessage.h"
#include "platform/Database.h"

// The operators' compensation campaigns: mailbox messages for every player who has a league
// record. Each message write is awaited and counted; each message written, and each player whose
// messages are all written, is recorded in the tool's own store at once, so a run that stops
// halfway, fails on one message of a player, or is run twice never pays a player twice.
class FirebaseMessageSender_Editor {
public:
    struct Report {
        int players = 0;  // ids in LeagueUserDatas
        int sent = 0;     // messages written
        int skipped = 0;  // players handled by an earlier run
        int failed = 0;   // messages that could not be written
        bool readFailed = false;
        std::string error;
    };

    // `root` is the database root (with the operator's credential); `store` the tool's own file.
    FirebaseMessageSender_Editor(platform::DatabaseReference root, SQLManager& store);

    // Writes the message's JSON as "Messages"/<ID>/<Title> (replacing one of the same title) and
    // waits for the answer.
    bool SendMessage(const UserMessage& message, std::string* error = nullptr);
    bool SendMessage(const std::string& id, const std::string& title, const std::string& text, bool showPopup,
                     LOCALDATA_TYPE type, bool isSet, const std::string& key, const std::string& value,
                     std::string* error = nullptr);

    // First campaign: when more than 100 players hold a record, 100 gems and 500 coins each.
    Report Error_2021_8_3_1();
    // Second campaign: each player's league starts over, with 100 gems in his language.
    Report Error_2021_6_3_16_20_1();

    // The compensation's title and text for a country code.
    static std::pair<std::string, std::string> CompensationText(const std::string& country);

private:
    bool ReadPlayers(Report& report);
    template <class Record>
    Report Run(const std::function<std::vector<UserMessage>(const std::string& id)>& messages);

    platform::DatabaseReference _Reference;  // "Messages"
    platform::DatabaseReference _League;     // "LeagueUserDatas"
    SQLManager& store_;
    platform::DataSnapshot players_;
    std::vector<std::string> _UserNames;
};
