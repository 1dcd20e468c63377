// The soak's data folders (scripts/soak), with the game's own file classes:
//   soak_player write DATA_DIR TEAM_NAME   a returning player's folder (the terms agreed, the
//                                          tutorial done, the daily check used up, the team
//                                          name given), so a headless
//                                          client starts at the lobby and can be told apart in
//                                          the services' records by its name
//   soak_player check DATA_DIR             every saved record decodes, none was set aside as
//                                          damaged and no write was left half done; prints the
//                                          record count, or each fault (exit 1)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/BinaryConvertor.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "tests/journeys/PlayerFiles.h"

namespace {

namespace fs = std::filesystem;

int Write(const std::string& data, const std::string& name) {
    journey::PlayerFiles player;
    player.texts["USER_NAME"] = name;
    // Its one renaming after the games-service account is taken: the name stays.
    player.tickets["USER_NAME_FIRSTCHANGE"] = 1;
    // Every day of the daily check claimed: it no longer opens over the home page.
    player.goods["DailyCheck_1_CheckedCount"] = 21;
    player.language = "EN";
    const std::string error = player.Write(data);
    if (error.empty()) return 0;
    std::fprintf(stderr, "soak_player: %s\n", error.c_str());
    return 1;
}

// Read only: the store itself would set a damaged file aside, which is what this looks for.
int Check(const std::string& data) {
    if (!LocalDataTypes::Init()) {
        std::fprintf(stderr, "soak_player: the saved-data registry could not be built\n");
        return 1;
    }
    const fs::path folder = fs::path(data) / "LocalData";
    std::vector<std::string> faults;
    int records = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path path = entry.path();
        const std::string file = path.filename().string();
        if (path.extension() != ".ldt") {
            if (file != "save.journal" && !file.ends_with(".tmp") && !file.ends_with(".new") &&
                !file.ends_with(".bad"))
                continue;  // backups and the like
            faults.push_back(file + ": left by an unfinished or refused write");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto json = BinaryConvertor::BinaryStringToString(text.str());
        std::string why;
        if (!json) {
            faults.push_back(file + ": not in the saved-data coding");
        } else if (!LocalDataIOManager::ParseRecordText(path.stem().string(), *json, &why)) {
            faults.push_back(file + ": not a record (" + why + ")");
        } else {
            ++records;
        }
    }
    if (ec) faults.push_back(folder.string() + ": " + ec.message());
    if (records == 0 && faults.empty()) faults.push_back(folder.string() + ": no saved records");
    for (const auto& f : faults) std::printf("%s: %s\n", data.c_str(), f.c_str());
    if (faults.empty()) std::printf("%s: %d records decode\n", data.c_str(), records);
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "write" && !args[2].empty()) return Write(args[1], args[2]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    std::fprintf(stderr, "usage: soak_player write DATA_DIR TEAM_NAME | soak_player check DATA_DIR\n");
    return 2;
}
