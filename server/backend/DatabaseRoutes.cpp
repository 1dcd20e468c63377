/*
 * Answers HTTP requests that read, replace, update or remove the value at a path in a JSON tree. A
 * request passes through fixed stages: its path is split into keys, its token becomes an identity,
 * a PUT or PATCH body is checked, and the access rules are asked before the tree is touched. Small
 * lambdas set up at the top give the methods the same replies for denial, success and failed
 * storage. A check that fails replies and returns at once.
 */
#include "platform/Codec.h"
#include "platform/DatabasePath.h"
#include "server/backend/AccessRules.h"
#include "server/backend/BackendServer.h"
#include "server/backend/JsonFile.h"
#include "server/backend/Replies.h"

#include <httplib.h>

#include <algorithm>

namespace backend {
namespace {

// Takes a copy because Normalize changes its argument in place. Writing such a value counts as a
// removal when access is judged, so a PUT of null needs Remove and not Write.
bool IsEmptyValue(nlohmann::json value) {
    JsonTree::Normalize(value);
    return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

// Equal paths count as prefixes of each other. The size test comes first because std::equal reads
// a.size() keys from b.
bool IsPrefix(const Path& a, const Path& b) {
    return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

void BackendServer::HandleDatabase(const httplib::Request& req, httplib::Response& res) {
    auto path = platform::SplitDatabasePath(req.matches[1].str());
    if (!path) {
        ReplyError(res, 400,
                   "Invalid path: keys must not be empty or contain . # $ [ ] or control characters");
        return;
    }

    // The first source present wins: auth, then access_token, then the bearer token. A parameter
    // that is present but empty still wins, and an empty token leaves the default identity.
    std::string token = req.has_param("auth")           ? req.get_param_value("auth")
                        : req.has_param("access_token") ? req.get_param_value("access_token")
                                                        : BearerToken(req);
    Identity who;
    if (!token.empty()) {
        if (platform::ConstantTimeEquals(token, operatorToken_)) {
            who = Identity::Operator();
        } else if (auto account = accounts_->Authenticate(token)) {
            who = Identity::User(account->userId);
        } else {
            ReplyError(res, 401, "Invalid token");
            return;
        }
    }
    auto denied = [&] { ReplyError(res, 403, "Permission denied"); };
    bool silent = req.get_param_value("print") == "silent";
    auto answer = [&](const nlohmann::json& value) {
        if (silent) {
            res.status = 204;
            return;
        }
        if (req.get_param_value("print") == "pretty") {
            res.status = 200;
            res.set_content(value.dump(2), "application/json; charset=utf-8");
            return;
        }
        ReplyJson(res, 200, value);
    };
    // error is a reference, so it is read after the tree call in the same argument list has filled
    // it; a copy could be made before that call runs.
    auto stored = [&](bool ok, const std::string& error) {
        if (!ok) ReplyError(res, 500, "Not stored: " + error);
        return ok;
    };

    if (req.method == "GET") {
        if (!IsAllowed(who, Access::Read, *path)) return denied();
        nlohmann::json value = tree_->Get(*path);
        // Cuts an object to one level: {"a":{"b":1},"c":5} becomes {"a":true,"c":5}.
        if (req.get_param_value("shallow") == "true" && value.is_object()) {
            nlohmann::json keys = nlohmann::json::object();
            for (const auto& [key, child] : value.items())
                keys[key] = child.is_object() || child.is_array() ? nlohmann::json(true) : child;
            value = std::move(keys);
        }
        answer(value);
        return;
    }
    if (req.method == "DELETE") {
        if (!IsAllowed(who, Access::Remove, *path)) return denied();
        std::string error;
        if (stored(tree_->Remove(*path, &error), error)) answer(nullptr);
        return;
    }

    if (req.body.size() > config_.maxDatabaseBodyBytes) {
        ReplyError(res, 413, "Data is too large");
        return;
    }
    std::string why;
    auto body = ParseJsonBody(req.body, &why);
    if (!body) {
        ReplyError(res, 400, "Invalid data; couldn't parse JSON object, array, or value: " + why);
        return;
    }
    // An update's own keys are paths (checked below); the keys inside every value are keys.
    std::string badKey;
    bool keysOk = true;
    if (req.method == "PATCH" && body->is_object()) {
        for (const auto& [key, value] : body->items())
            keysOk = keysOk && platform::HasOnlyValidKeys(value, &badKey);
    } else {
        keysOk = platform::HasOnlyValidKeys(*body, &badKey);
    }
    if (!keysOk) {
        ReplyError(res, 400,
                   "Invalid data; key \"" + badKey +
                       "\" must not be empty or contain . # $ [ ] / or control characters");
        return;
    }

    if (req.method == "PUT") {
        if (!IsAllowed(who, IsEmptyValue(*body) ? Access::Remove : Access::Write, *path)) return denied();
        nlohmann::json value = *body;
        // The normalized value is both stored and sent back, so the reply can differ from the
        // body.
        JsonTree::Normalize(value);
        std::string error;
        if (stored(tree_->Set(*path, value, &error), error)) answer(value);
        return;
    }

    // PATCH: a map of child paths (which may hold '/') to values, written together.
    if (!body->is_object()) {
        ReplyError(res, 400, "Invalid data; an update must be a JSON object");
        return;
    }
    std::vector<std::pair<Path, nlohmann::json>> children;
    for (const auto& [key, value] : body->items()) {
        auto relative = platform::SplitDatabasePath(key);
        if (!relative || relative->empty()) {
            ReplyError(res, 400,
                       "Invalid data; update key \"" + key.substr(0, 64) + "\" is not a valid path");
            return;
        }
        // Depth and access are judged on the full path: a base of 3 keys and an update key "a/b"
        // make 5. The list keeps the relative path because Update gets the base separately. Every
        // return in this loop comes before Update, so one bad child means nothing is written.
        Path full = *path;
        full.insert(full.end(), relative->begin(), relative->end());
        if (full.size() > platform::kMaxDatabaseDepth) {
            ReplyError(res, 400, "Invalid data; path is too deep");
            return;
        }
        if (!IsAllowed(who, IsEmptyValue(value) ? Access::Remove : Access::Write, full)) return denied();
        children.emplace_back(std::move(*relative), value);
    }
    // Sorted, a path that holds another comes right before the paths below it.
    std::vector<const Path*> sorted;
    for (const auto& c : children) sorted.push_back(&c.first);
    std::sort(sorted.begin(), sorted.end(), [](const Path* a, const Path* b) { return *a < *b; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Comparing neighbours is enough: if a path is a prefix of a later one, whatever sorts
        // between them starts with it too. For a, a/b and c the first pair overlaps; for a/b, a/c
        // and c none does.
        if (IsPrefix(*sorted[i - 1], *sorted[i])) {
            ReplyError(res, 400, "Invalid data; update paths overlap");
            return;
        }
    }
    std::string error;
    if (stored(tree_->Update(*path, children, &error), error)) answer(*body);
}

}  // namespace backend
