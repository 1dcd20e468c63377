/*
 * Serves the JSON routes for accounts, sessions, saved games and leaderboards. Except for account
 * creation, each handler first turns the bearer token into an account, and a player's own saves
 * and scores are reached by that account's userId, not by an id from the request. Bodies pass
 * through ObjectBody and IntMember, whose empty results differ: ObjectBody has already set the
 * error reply, while after IntMember the handler must send it.
 */
#include "platform/Codec.h"
#include "server/backend/BackendServer.h"
#include "server/backend/JsonFile.h"
#include "server/backend/Replies.h"

#include <httplib.h>

#include <charconv>
#include <cstdint>

namespace backend {
namespace {

nlohmann::json MetaJson(const SavedGameMeta& m) {
    // Each inner list is a pair led by a string, so nlohmann::json builds an object and not an
    // array of arrays.
    return {{"name", m.name},
            {"revision", m.revision},
            {"playedTimeMillis", m.playedTimeMillis},
            {"description", m.description},
            {"modifiedMillis", m.modifiedMillis}};
}

// An optional JSON object body: "" reads as {}.
std::optional<nlohmann::json> ObjectBody(const httplib::Request& req, httplib::Response& res) {
    std::string why;
    auto body = ParseJsonBody(req.body.empty() ? std::string_view("{}") : std::string_view(req.body), &why);
    if (!body || !body->is_object()) {
        // body is empty when the text didn't parse, and set when it parsed to something else, such
        // as [1]; the message follows from that.
        ReplyError(res, 400, body ? "body must be a JSON object" : why);
        return std::nullopt;
    }
    return body;
}

// nullopt covers both a missing required member and a value of the wrong kind, so callers have one
// message for the two. null and 3.0 are the wrong kind; the fallback stands in just for an absent
// optional member.
std::optional<std::int64_t> IntMember(const nlohmann::json& body, const char* name, std::int64_t fallback,
                                      bool required) {
    auto it = body.find(name);
    if (it == body.end()) return required ? std::nullopt : std::optional<std::int64_t>(fallback);
    if (!it->is_number_integer()) return std::nullopt;
    // The parser keeps non-negative numbers as unsigned. 9223372036854775808 is one above
    // INT64_MAX and would turn negative in the conversion below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return it->get<std::int64_t>();
}

}  // namespace

void BackendServer::HandleAccounts(const httplib::Request& req, httplib::Response& res) {
    auto body = ObjectBody(req, res);
    if (!body) return;
    std::string name;
    if (body->contains("displayName")) {
        if (!(*body)["displayName"].is_string()) return ReplyError(res, 400, "displayName must be a string");
        name = (*body)["displayName"].get<std::string>();
    }
    std::string error;
    auto created = accounts_->Create(name, &error);
    // Checking the name again tells the causes apart: a bad name is the client's error, 400, and a
    // failure with a valid name is the server's, 503. An absent displayName goes in as an empty
    // name.
    if (!created) return ReplyError(res, Accounts::ValidDisplayName(name) ? 503 : 400, error);
    ReplyJson(res, 200,
              {{"userId", created->account.userId},
               {"displayName", created->account.displayName},
               {"token", created->token}});
}

void BackendServer::HandleSession(const httplib::Request& req, httplib::Response& res) {
    std::string token = BearerToken(req);
    auto account = accounts_->Authenticate(token);
    if (!account) return ReplyError(res, 401, "Invalid token");
    if (req.method == "DELETE") {
        // Revokes the token that made this request. Authenticate has just accepted it, so a
        // failure here is reported as a server error.
        if (!accounts_->Revoke(token)) return ReplyError(res, 500, "Not stored");
        return ReplyJson(res, 200, nlohmann::json::object());
    }
    ReplyJson(res, 200, {{"userId", account->userId}, {"displayName", account->displayName}});
}

void BackendServer::HandleSavedGame(const httplib::Request& req, httplib::Response& res) {
    auto account = accounts_->Authenticate(BearerToken(req));
    if (!account) return ReplyError(res, 401, "Invalid token");
    std::string name = req.matches[1].str();
    if (!SavedGames::ValidName(name)) return ReplyError(res, 400, "saved game name is not valid");
    std::string error;

    if (req.method == "GET") {
        // The optional second group of the route asks for the content; without it the reply holds
        // the metadata alone.
        bool withData = req.matches.size() > 2 && req.matches[2].matched;
        SavedGameMeta meta;
        auto data = savedGames_->Read(account->userId, name, &meta, &error);
        if (!data) return ReplyError(res, 500, error);
        nlohmann::json out = MetaJson(meta);
        // JSON strings hold text, so the raw bytes travel as base64.
        if (withData) out["data"] = platform::Base64Encode(*data);
        return ReplyJson(res, 200, out);
    }

    auto body = ObjectBody(req, res);
    if (!body) return;
    auto base = IntMember(*body, "baseRevision", 0, true);
    auto played = IntMember(*body, "playedTimeMillis", 0, true);
    if (!base || !played) return ReplyError(res, 400, "baseRevision and playedTimeMillis must be integers");
    std::string description, encoded;
    if (body->contains("description")) {
        if (!(*body)["description"].is_string()) return ReplyError(res, 400, "description must be a string");
        description = (*body)["description"].get<std::string>();
    }
    if (!body->contains("data") || !(*body)["data"].is_string())
        return ReplyError(res, 400, "data must be base64 text");
    auto data = platform::Base64Decode((*body)["data"].get<std::string>());
    if (!data) return ReplyError(res, 400, "data must be base64 text");
    // A result with accepted false still goes out as 200, so a client must read the flags and not
    // the status. The 400 is for a commit that gave no result.
    auto result = savedGames_->Commit(account->userId, name, *base, *played, description, *data, &error);
    if (!result) return ReplyError(res, 400, error);
    ReplyJson(
        res, 200,
        {{"accepted", result->accepted}, {"conflict", result->conflict}, {"kept", MetaJson(result->kept)}});
}

void BackendServer::HandleLeaderboard(const httplib::Request& req, httplib::Response& res) {
    auto account = accounts_->Authenticate(BearerToken(req));
    if (!account) return ReplyError(res, 401, "Invalid token");
    std::string board = req.matches[1].str();
    if (!Leaderboards::ValidId(board)) return ReplyError(res, 400, "leaderboard id is not valid");

    // The display name comes from the accounts when the reply is built; an entry whose account
    // isn't found gets an empty one.
    auto entryJson = [this](const LeaderboardEntry& e) {
        auto who = accounts_->Find(e.userId);
        return nlohmann::json{{"rank", e.rank},
                              {"userId", e.userId},
                              {"displayName", who ? who->displayName : std::string()},
                              {"value", e.value},
                              {"formattedValue", std::to_string(e.value)},
                              {"timeMillis", e.timeMillis}};
    };

    if (req.method == "POST") {
        auto body = ObjectBody(req, res);
        if (!body) return;
        auto score = IntMember(*body, "score", 0, true);
        if (!score) return ReplyError(res, 400, "score must be an integer");
        std::string error;
        auto reported = leaderboards_->Report(board, account->userId, *score, &error);
        if (!reported) return ReplyError(res, 400, error);
        return ReplyJson(res, 200, {{"improved", reported->improved}, {"best", entryJson(reported->best)}});
    }

    bool me = req.matches.size() > 2 && req.matches[2].matched;
    if (me) {
        auto entry = leaderboards_->Find(board, account->userId);
        if (!entry) return ReplyError(res, 404, "no score yet");
        return ReplyJson(res, 200, entryJson(*entry));
    }
    std::size_t count = 25;
    if (req.has_param("maxResults")) {
        std::string v = req.get_param_value("maxResults");
        std::size_t n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole text must be a number: "10x" stops before the end, "-5" and "" don't parse,
        // and 0 is refused. Large numbers are cut, so 500 asks for 100 entries; with no parameter
        // the count is 25.
        if (ec != std::errc() || p != v.data() + v.size() || n == 0)
            return ReplyError(res, 400, "maxResults must be a positive integer");
        count = std::min<std::size_t>(n, 100);
    }
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& e : leaderboards_->Top(board, count)) scores.push_back(entryJson(e));
    ReplyJson(res, 200, {{"scores", scores}});
}

}  // namespace backend
