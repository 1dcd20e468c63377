#include "server/gameserver/ReplayWriter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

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
    // Continue the numbering after the documents already there.
    int highest = 0;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        int id = 0;
        if (std::sscanf(entry.path().filename().string().c_str(), "replay-%d.json", &id) == 1) {
            highest = std::max(highest, id);
        }
    }
    nextId_ = highest + 1;
}

std::string ReplayWriter::Write(ReplayTotalData data) {
    if (folder_.empty()) return "";
    data.gameReplayId = nextId_++;
    data.crtDate = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    ReplayDocument doc{std::move(data)};
    std::string text = engine::json::Write(doc);
    fs::path final = fs::path(folder_) / ("replay-" + std::to_string(doc.replay.gameReplayId) + ".json");
    fs::path temp = final;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            engine::Log::Error("replays: cannot write " + temp.string());
            std::error_code ec;
            fs::remove(temp, ec);
            return "";
        }
    }
    std::error_code ec;
    fs::rename(temp, final, ec);
    if (ec) {
        engine::Log::Error("replays: cannot rename " + temp.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return "";
    }
    return final.string();
}

}  // namespace gameserver
