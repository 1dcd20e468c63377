/*
 * Decides where replay files go and how they are named. The constructor scans the folder once;
 * afterwards Begin names part files from one counter, and a finishing recording draws its document
 * id from another and gets its final name from PathOf. An empty folder_ turns recording off.
 */
#include "server/gameserver/ReplayWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/Log.h"

namespace gameserver {

namespace fs = std::filesystem;

ReplayWriter::ReplayWriter(std::string dataDir) {
    if (dataDir.empty()) return;
    folder_ = (fs::path(dataDir) / "replays").string();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        engine::Log::Error("replays: cannot create " + folder_ + ": " + ec.message());
        folder_.clear();
        return;
    }
    // Continue the numbering after the documents already there; a recording still there was cut off
    // by a stop and is no document.
    int highest = 0;
    // Collected first and removed after the scan, because it is unspecified whether a directory
    // iterator notices files deleted while it runs.
    std::vector<fs::path> unfinished;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        int id = 0;
        if (std::sscanf(name.c_str(), "replay-%d.json", &id) == 1) {
            highest = std::max(highest, id);
        } else if (name.rfind("recording-", 0) == 0 && entry.path().extension() == ".part") {
            unfinished.push_back(entry.path());
        }
    }
    for (const auto& path : unfinished) fs::remove(path, ec);
    // With replay-3.json and replay-7.json present the next id is 8; with no documents it is 1.
    nextId_ = highest + 1;
}

std::unique_ptr<ReplayRecording> ReplayWriter::Begin() {
    if (folder_.empty()) return nullptr;
    return std::make_unique<ReplayRecording>(
        *this, folder_ + "/recording-" + std::to_string(nextRecording_++) + ".part");
}

std::string ReplayWriter::PathOf(int gameReplayId) const {
    return folder_ + "/replay-" + std::to_string(gameReplayId) + ".json";
}

}  // namespace gameserver
