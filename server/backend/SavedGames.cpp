/*
 * Keeps each user's saved games in one JSON file, an object keyed by game name whose entries hold
 * the metadata and the bytes in Base64. Reading and committing both load that file afresh and
 * cache nothing, so the mutex guards the file's contents rather than a field. A client opens a
 * game, remembers the revision it got and hands it back to Commit, which compares it with the
 * stored one to notice a commit made in between.
 */
#include "server/backend/SavedGames.h"

#include "engine/AtomicFile.h"
#include "platform/Codec.h"
#include "server/backend/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace backend {
namespace {

SavedGameMeta MetaOf(const std::string& name, const nlohmann::json& entry) {
    SavedGameMeta m;
    m.name = name;
    // An entry that is not an object counts as revision 0, just like a game that was never
    // committed.
    if (!entry.is_object()) return m;
    m.revision = entry.value("revision", std::int64_t{0});
    m.playedTimeMillis = entry.value("playedTimeMillis", std::int64_t{0});
    m.description = entry.value("description", std::string());
    m.modifiedMillis = entry.value("modifiedMillis", std::int64_t{0});
    return m;
}

SavedGameMeta NeverSaved(const std::string& name) {
    SavedGameMeta m;
    m.name = name;
    return m;
}

}  // namespace

SavedGames::SavedGames(std::string folder) : folder_(std::move(folder)) {}

bool SavedGames::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    // The bytes are taken as unsigned char because isalnum is undefined for negative values.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

std::string SavedGames::FileFor(const std::string& userId) const {
    // User ids are made by the backend ("g" + hex), so they are safe as file names.
    return (std::filesystem::path(folder_) / (userId + ".json")).string();
}

std::optional<SavedGameMeta> SavedGames::Open(const std::string& userId, const std::string& name,
                                              std::string* error) {
    SavedGameMeta meta;
    // Open decodes the data as well and drops it, so a game with damaged data fails to open even
    // if its metadata is readable.
    if (!Read(userId, name, &meta, error)) return std::nullopt;
    return meta;
}

std::optional<std::string> SavedGames::Read(const std::string& userId, const std::string& name,
                                            SavedGameMeta* meta, std::string* error) {
    if (!ValidName(name)) {
        if (error) *error = "saved game name is not valid";
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    std::string why;
    auto doc = LoadJsonFile(FileFor(userId), nlohmann::json::object(), &why);
    auto it = doc.find(name);
    SavedGameMeta m = it == doc.end() ? NeverSaved(name) : MetaOf(name, *it);
    // Filled in before the data is decoded, so the caller has the metadata even when the call then
    // fails.
    if (meta) *meta = m;
    if (it == doc.end() || !it->is_object()) return std::string();
    auto data = platform::Base64Decode(it->value("data", std::string()));
    if (!data) {
        if (error) *error = "saved game data is damaged";
        return std::nullopt;
    }
    return *data;
}

std::optional<SavedGames::CommitResult> SavedGames::Commit(const std::string& userId, const std::string& name,
                                                           std::int64_t baseRevision,
                                                           std::int64_t playedTimeMillis,
                                                           const std::string& description,
                                                           const std::string& data, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<CommitResult> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!ValidName(name)) return fail("saved game name is not valid");
    if (data.size() > kMaxDataBytes) return fail("saved game data is larger than 3 MiB");
    if (description.size() > 512) return fail("description is longer than 512 bytes");
    if (playedTimeMillis < 0 || baseRevision < 0)
        return fail("played time and revision must not be negative");

    // Held from load to write. Otherwise two commits could match the same revision and the later
    // write would drop the earlier one.
    std::lock_guard lock(mutex_);
    std::string path = FileFor(userId);
    std::string why;
    auto doc = LoadJsonFile(path, nlohmann::json::object(), &why);
    auto it = doc.find(name);
    // Only a new name counts against the limit; a user with 20 games can still commit to those.
    if (it == doc.end() && doc.size() >= kMaxGamesPerUser) return fail("too many saved games");
    SavedGameMeta current = it == doc.end() ? NeverSaved(name) : MetaOf(name, *it);

    CommitResult result;
    // With revision 5 and played time 1000 stored, a commit based on 4 is a conflict: played time
    // 900 is refused, 1000 is accepted and becomes revision 6. The conflict flag stays set in both
    // cases.
    result.conflict = baseRevision != current.revision;
    // In a conflict the longest played time wins; the incoming commit wins a tie.
    result.accepted = !result.conflict || playedTimeMillis >= current.playedTimeMillis;
    // Losing a conflict is a normal result, not an error: the file stays as it was and the caller
    // learns which version was kept.
    if (!result.accepted) {
        result.kept = current;
        return result;
    }
    SavedGameMeta next;
    next.name = name;
    next.revision = current.revision + 1;
    next.playedTimeMillis = playedTimeMillis;
    next.description = description;
    next.modifiedMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // Replaces the whole entry. Base64 adds a third, so 3 MiB of data takes 4 MiB in the file.
    doc[name] = {{"revision", next.revision},
                 {"playedTimeMillis", next.playedTimeMillis},
                 {"description", next.description},
                 {"modifiedMillis", next.modifiedMillis},
                 {"data", platform::Base64Encode(data)}};
    if (!engine::WriteFileAtomically(path, doc.dump(), error)) return std::nullopt;
    result.kept = next;
    return result;
}

}  // namespace backend
