// diamond-mailtool: the operators' mailbox tool. Writes compensation messages into players'
// mailboxes in the realtime database. The database address and the operator's credential come
// from the settings (config file, or DIAMOND_DATABASE_URL / DIAMOND_OPERATOR_TOKEN); nothing is
// built in and the credential is never printed.
//
//   diamond-mailtool [--config FILE] [--store FILE] campaign-2021-8-3
//   diamond-mailtool [--config FILE] [--store FILE] campaign-2021-6-3
//   diamond-mailtool [--config FILE] send ID TITLE TEXT TYPE KEY VALUE [--popup] [--set]

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "league/SQLManager.h"
#include "league/mailtool/FirebaseMessageSender_Editor.h"
#include "platform/Database.h"
#include "platform/Settings.h"

namespace {

// Returns 2 for a wrong command line, apart from 1 for a failed send or campaign and 3 for a setup
// that cannot be used.
int Usage() {
    std::fprintf(
        stderr,
        "usage: diamond-mailtool [--config FILE] [--store FILE] campaign-2021-8-3 | campaign-2021-6-3\n"
        "       diamond-mailtool [--config FILE] send ID TITLE TEXT TYPE KEY VALUE [--popup] [--set]\n");
    return 2;
}

// When the list could not be read the counts are all 0, just as for an empty league; the added
// text tells the two apart.
void Print(const char* campaign, const FirebaseMessageSender_Editor::Report& r) {
    std::printf("%s: players %d, messages sent %d, players skipped %d, failed %d%s%s\n", campaign, r.players,
                r.sent, r.skipped, r.failed, r.readFailed ? ", the player list could not be read: " : "",
                r.error.c_str());
}

}  // namespace

// Checks the setup in order, credential, database address, record store, and leaves with 3 at the
// first that fails, so no message is sent from a half-ready setup. Only then is the command looked
// at.
int main(int argc, char** argv) {
    std::string config;
    std::string store = "mailtool.db";
    bool popup = false, isSet = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Options may stand anywhere on the line. One that needs a value but comes last falls
        // through to the plain arguments: "campaign-2021-8-3 --store" yields two of them, fails
        // the size check below and ends in the usage text.
        if (a == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (a == "--store" && i + 1 < argc)
            store = argv[++i];
        else if (a == "--popup")
            popup = true;
        else if (a == "--set")
            isSet = true;
        else
            args.push_back(a);
    }
    if (args.empty()) return Usage();

    std::string error;
    platform::Settings settings = platform::Settings::Load(config, &error);
    // A settings problem is reported but does not end the run, since the environment can still
    // supply the values; the checks below decide.
    if (!error.empty()) std::fprintf(stderr, "settings: %s\n", error.c_str());
    const std::string token = settings.Get("operator_token");
    if (token.empty()) {
        std::fprintf(
            stderr, "no operator credential: set operator_token in the settings or DIAMOND_OPERATOR_TOKEN\n");
        return 3;
    }
    platform::Database database = platform::Database::FromSettings(settings, token);
    if (!database.IsValid()) {
        std::fprintf(stderr, "the database address cannot be used: %s\n", database.Error().c_str());
        return 3;
    }
    // Declared before the sender, which keeps a reference to it, so the store is destroyed after
    // the sender. It is opened for "send" as well, though that command records nothing in it.
    SQLManager records(store);
    if (!records.Open()) {
        std::fprintf(stderr, "the record store cannot be opened: %s\n", records.LastError().c_str());
        return 3;
    }
    FirebaseMessageSender_Editor sender(database.RootReference(), records);

    const std::string& command = args[0];
    if (command == "campaign-2021-8-3" && args.size() == 1) {
        auto report = sender.Error_2021_8_3_1();
        Print(command.c_str(), report);
        // Skipped players are no failure, and neither is a campaign that stops because too few
        // players hold a record: both exit with 0. One unwritten message is enough for 1.
        return report.readFailed || report.failed ? 1 : 0;
    }
    if (command == "campaign-2021-6-3" && args.size() == 1) {
        auto report = sender.Error_2021_6_3_16_20_1();
        Print(command.c_str(), report);
        return report.readFailed || report.failed ? 1 : 0;
    }
    // Seven arguments are the command itself and its six values, so TYPE is args[4].
    if (command == "send" && args.size() == 7) {
        // Stays -1 when the text is not a number or does not fit an int, and the range check below
        // then turns it away. NONE itself is accepted.
        int type = -1;
        try {
            type = std::stoi(args[4]);
        } catch (...) {
        }
        if (type < 0 || type > static_cast<int>(LOCALDATA_TYPE::NONE)) return Usage();
        if (!sender.SendMessage(args[1], args[2], args[3], popup, static_cast<LOCALDATA_TYPE>(type), isSet,
                                args[5], args[6], &error)) {
            // The text is the database's fault or the refusal of an unusable id or title.
            std::fprintf(stderr, "not sent: %s\n", error.c_str());
            return 1;
        }
        std::printf("sent\n");
        return 0;
    }
    return Usage();
}
