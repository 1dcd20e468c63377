/*
 * Turns replay files, or a list document obtained elsewhere, into entries whose decks are already
 * parsed. Both list readers run ReplayInfo::ConvertData and drop a failing entry with a log line
 * rather than fail the list. ReadDocument fetches one file by its id and returns the raw JSON,
 * which the caller still has to convert. No state is kept between calls, so a file may change or
 * vanish between listing and opening.
 */
#include "match/replay/ReplayLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/TibUtil.h"
#include "data/SettingsSource.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "match/replay/ReplayListInfo.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetting = "replay_dir";
// Larger files are not replays of one match; they are refused unread.
constexpr std::uintmax_t kMaxDocumentBytes = 16u << 20;

bool ReadText(const fs::path& path, std::string& text, std::string* error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        if (error) *error = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    // The limit, 16u << 20, is 16,777,216 bytes; a file of exactly that size still passes. The
    // size is checked before the file is opened, so an oversized one is never loaded into memory.
    if (size > kMaxDocumentBytes) {
        if (error) *error = path.string() + " is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        if (error) *error = "cannot read " + path.string();
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace

std::string ReplayLibrary::Folder() {
    // An empty setting counts as unset and falls through to the default folder.
    if (auto value = SettingsSource().Get(kSetting); value && !value->empty()) return *value;
    return (fs::path(engine::Application::DataPath()) / "gameserver" / "replays").string();
}

ReplayListInfo ReplayLibrary::ReadList(const std::string& folder) {
    ReplayListInfo list;
    // Engaged before the early return, so a missing folder gives an empty vector, not a null one,
    // and the code below can dereference it.
    list.replays.emplace();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return list;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        int id = 0;
        char tail = 0;
        const std::string name = entry.path().filename().string();
        if (std::sscanf(name.c_str(), "replay-%d.json%c", &id, &tail) != 1) continue;
        engine::json::Json document;
        std::string error;
        ReplayInfo info;
        const engine::json::Json* replay = nullptr;
        std::string text;
        // The steps short-circuit, so `error` keeps the reason of the first one that failed.
        bool ok = ReadText(entry.path(), text, &error) && engine::json::Parse(text, document, &error);
        if (ok) {
            replay = TibUtil::GetNodeJsonData(document, "replay");
            if (!replay) error = "no \"replay\" member";
            ok = replay && engine::json::FromJson(*replay, info, &error) && info.ConvertData(&error);
        }
        if (!ok) {
            engine::Log::Error("replays: " + name + " left out: " + error);
            continue;
        }
        list.replays->push_back(std::move(info));
    }
    // Larger crtDate comes first. Entries with equal times keep the order in which the directory
    // gave them.
    std::stable_sort(list.replays->begin(), list.replays->end(),
                     [](const ReplayInfo& a, const ReplayInfo& b) { return a.crtDate > b.crtDate; });
    return list;
}

bool ReplayLibrary::ReadListDocument(const engine::json::Json& document, ReplayListInfo& out,
                                     std::string* error) {
    ReplayListInfo list;
    if (!engine::json::FromJson(document, list, error)) return false;
    // A null list is passed on as null, unlike in ReadList, where it becomes an empty vector.
    if (list.replays) {
        std::vector<ReplayInfo> kept;
        for (ReplayInfo& entry : *list.replays) {
            std::string why;
            if (entry.ConvertData(&why))
                kept.push_back(std::move(entry));
            else
                engine::Log::Error("replays: entry " + std::to_string(entry.gameReplayId) +
                                   " left out: " + why);
        }
        list.replays = std::move(kept);
    }
    out = std::move(list);
    return true;
}

bool ReplayLibrary::ReadDocument(const std::string& folder, int gameReplayId, engine::json::Json& out,
                                 std::string* error) {
    // The file name is made from a number only, so no listed value reaches outside the folder.
    const fs::path path = fs::path(folder) / ("replay-" + std::to_string(gameReplayId) + ".json");
    std::string text;
    if (!ReadText(path, text, error)) return false;
    return engine::json::Parse(text, out, error);
}
