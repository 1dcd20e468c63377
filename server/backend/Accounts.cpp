/*
 * Keeps accounts and their sign-in tokens in one JSON document, held in memory and written whole
 * to a file after each change. "users" maps a user id to its data and "tokens" maps a token's hash
 * to a user id, so signing in takes two lookups. One mutex guards the document, and a change that
 * cannot be stored is rolled back, so memory does not run ahead of the file.
 */
#include "server/backend/Accounts.h"

#include "engine/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/Random.h"
#include "server/backend/JsonFile.h"

#include <chrono>

namespace backend {
namespace {

nlohmann::json EmptyDoc() {
    return {{"users", nlohmann::json::object()}, {"tokens", nlohmann::json::object()}};
}

long long NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Accounts::Accounts(std::string filePath, std::size_t maxAccounts)
    : file_(std::move(filePath)), maxAccounts_(maxAccounts), doc_(EmptyDoc()) {}

// Starts from the empty document and copies over only the sections that are objects, so both keys
// exist whatever the file held; the at() lookups below rely on that. On false the document is
// still usable.
bool Accounts::Load(std::string* error) {
    std::lock_guard lock(mutex_);
    doc_ = EmptyDoc();
    if (file_.empty()) return true;
    std::string why;
    auto doc = LoadJsonFile(file_, nlohmann::json::object(), &why);
    if (!why.empty() && error) *error = why;
    if (doc.contains("users") && doc["users"].is_object()) doc_["users"] = doc["users"];
    if (doc.contains("tokens") && doc["tokens"].is_object()) doc_["tokens"] = doc["tokens"];
    return why.empty();
}

// The caller holds mutex_. With no file path the accounts live in memory only, and this succeeds.
bool Accounts::Persist(std::string* error) {
    if (file_.empty()) return true;
    return engine::WriteFileAtomically(file_, doc_.dump(), error);
}

bool Accounts::ValidDisplayName(const std::string& name) {
    if (name.size() > 64) return false;
    // Unsigned bytes matter here: as a negative char, a UTF-8 byte such as 0xC3 would compare
    // below 0x20 and be refused.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::optional<Accounts::Created> Accounts::Create(const std::string& displayName, std::string* error) {
    if (!ValidDisplayName(displayName)) {
        if (error) *error = "display name must be at most 64 bytes without control characters";
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    if (doc_["users"].size() >= maxAccounts_) {
        if (error) *error = "no more accounts can be made";
        return std::nullopt;
    }
    Created c;
    do {
        c.account.userId = "g" + platform::RandomHex(10);
    } while (doc_["users"].contains(c.account.userId));
    // The default name skips the leading "g" and takes six hex digits: id "g3fa91c07..." gives
    // "Player 3fa91c".
    c.account.displayName = displayName.empty() ? "Player " + c.account.userId.substr(1, 6) : displayName;
    c.token = platform::RandomHex(16);
    // The copy is taken before both entries are added, so a failed write undoes the user and the
    // token together.
    nlohmann::json previous = doc_;
    doc_["users"][c.account.userId] = {{"displayName", c.account.displayName},
                                       {"createdMillis", NowMillis()}};
    // The plain token leaves only in the returned value; it cannot be recovered from the stored
    // hash later.
    doc_["tokens"][platform::Sha256Hex(c.token)] = c.account.userId;
    if (!Persist(error)) {
        doc_ = std::move(previous);
        return std::nullopt;
    }
    return c;
}

// Hashes the token, finds the user id under that hash, then the user. A token whose user entry is
// missing signs nobody in.
std::optional<Account> Accounts::Authenticate(const std::string& token) const {
    if (token.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto& tokens = doc_.at("tokens");
    auto it = tokens.find(platform::Sha256Hex(token));
    if (it == tokens.end() || !it->is_string()) return std::nullopt;
    std::string id = it->get<std::string>();
    const auto& users = doc_.at("users");
    auto user = users.find(id);
    if (user == users.end() || !user->is_object()) return std::nullopt;
    return Account{id, user->value("displayName", std::string())};
}

// False means either an unknown token or a failed write; after a failed write the token still
// signs in.
bool Accounts::Revoke(const std::string& token) {
    std::lock_guard lock(mutex_);
    auto& tokens = doc_["tokens"];
    auto it = tokens.find(platform::Sha256Hex(token));
    if (it == tokens.end()) return false;
    nlohmann::json previous = doc_;
    tokens.erase(it);
    if (!Persist(nullptr)) {
        doc_ = std::move(previous);
        return false;
    }
    return true;
}

std::optional<Account> Accounts::Find(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    const auto& users = doc_.at("users");
    auto user = users.find(userId);
    if (user == users.end() || !user->is_object()) return std::nullopt;
    return Account{userId, user->value("displayName", std::string())};
}

}  // namespace backend
