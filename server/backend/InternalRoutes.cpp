/*
 * Lets game servers use the registry over HTTP: register, poll for placements, answer them, check
 * player sessions and unregister. One handler serves these routes after checking the service
 * token; it picks the action by method first, then by path, and takes what remains as an answer to
 * a placement. The token is the same for every caller, so an id in the path or the GameServerId in
 * the body says which server is meant. The registry's results are turned into HTTP statuses here.
 */
#include "platform/Codec.h"
#include "server/backend/BackendServer.h"
#include "server/backend/JsonFile.h"
#include "server/backend/Replies.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace backend {
namespace {

bool ValidAddress(const std::string& a) {
    if (a.empty() || a.size() > 253) return false;
    return std::all_of(a.begin(), a.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == ':' || c == '-'; });
}

// Absent and non-string members both read as empty, which callers take as not given: an empty
// Message makes Answer use its own text for a refusal, and an empty GameSessionId makes Validate
// skip that comparison.
std::string Text(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json PlacementJson(const Placement& p) {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& pl : p.Players) {
        players.push_back({{"PlayerId", pl.PlayerId},
                           {"PlayerSessionId", pl.PlayerSessionId},
                           {"TicketId", pl.TicketId},
                           {"PlayerAttributes", pl.PlayerAttributes}});
    }
    return {{"PlacementId", p.PlacementId},
            {"GameSessionId", p.GameSessionId},
            {"ConfigurationName", p.ConfigurationName},
            {"Players", players}};
}

}  // namespace

void BackendServer::HandleInternal(const httplib::Request& req, httplib::Response& res) {
    if (!platform::ConstantTimeEquals(BearerToken(req), serviceToken_))
        return ReplyError(res, 401, "Invalid service token");
    const std::string& path = req.path;

    if (req.method == "GET") {  // /internal/gameservers/ID/placements
        double wait = 20;
        if (req.has_param("waitSeconds")) {
            try {
                wait = std::stod(req.get_param_value("waitSeconds"));
            } catch (...) {
                return ReplyError(res, 400, "waitSeconds must be a number");
            }
            // std::stod also reads "nan" and "inf", and a NaN would pass the test for below zero.
            if (!std::isfinite(wait) || wait < 0) return ReplyError(res, 400, "waitSeconds must be a number");
        }
        // Capped while still a double, as a value such as 1e300 wouldn't fit the clock's integer
        // count. Poll then applies its own limit and blocks this request until a placement comes
        // or the time is up; an empty list is a normal 200.
        wait = std::min(wait, 25.0);
        auto placements = registry_->Poll(
            req.matches[1].str(),
            std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(wait)));
        if (!placements) return ReplyError(res, 404, "Unknown game server; register again");
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : *placements) list.push_back(PlacementJson(p));
        return ReplyJson(res, 200, {{"Placements", list}});
    }
    if (req.method == "DELETE") {  // /internal/gameservers/ID
        if (!registry_->Unregister(req.matches[1].str())) return ReplyError(res, 404, "Unknown game server");
        return ReplyJson(res, 200, nlohmann::json::object());
    }

    std::string why;
    // An empty body passes as {} and is then refused for its missing fields below.
    auto body = ParseJsonBody(req.body.empty() ? std::string_view("{}") : std::string_view(req.body), &why);
    if (!body || !body->is_object()) return ReplyError(res, 400, body ? "body must be a JSON object" : why);

    if (path == "/internal/gameservers") {
        std::string ip = Text(*body, "IpAddress");
        auto port = body->find("Port");
        // The range is tested as long long before get<int>: 4294967297 could otherwise narrow to 1
        // and pass.
        if (!ValidAddress(ip) || port == body->end() || !port->is_number_integer() ||
            port->get<long long>() < 1 || port->get<long long>() > 65535)
            return ReplyError(res, 400, "IpAddress and Port (1 to 65535) are required");
        auto id = registry_->Register(ip, port->get<int>());
        if (!id) return ReplyError(res, 503, "Too many game servers");
        return ReplyJson(res, 200, {{"GameServerId", *id}});
    }

    std::string server = Text(*body, "GameServerId");
    if (server.empty()) return ReplyError(res, 400, "GameServerId is required");

    if (path == "/internal/sessions/validate") {
        std::string session = Text(*body, "PlayerSessionId");
        if (session.empty()) return ReplyError(res, 400, "PlayerSessionId is required");
        PlayerSessionInfo info;
        // Valid also uses the session up, so the same request sent again gets 409.
        switch (registry_->Validate(server, session, Text(*body, "GameSessionId"), &info)) {
            case GameServerRegistry::ValidateResult::Valid:
                return ReplyJson(res, 200,
                                 {{"PlayerSessionId", info.PlayerSessionId},
                                  {"PlayerId", info.PlayerId},
                                  {"GameSessionId", info.GameSessionId},
                                  {"ConfigurationName", info.ConfigurationName},
                                  {"TicketId", info.TicketId},
                                  {"PlayerAttributes", info.PlayerAttributes}});
            case GameServerRegistry::ValidateResult::Unknown:
                return ReplyError(res, 404, "Unknown player session");
            case GameServerRegistry::ValidateResult::AlreadyUsed:
                return ReplyError(res, 409, "Player session already used");
            case GameServerRegistry::ValidateResult::NotYours:
                return ReplyError(res, 403, "Player session belongs to another game session");
        }
        return ReplyError(res, 500, "Internal error");
    }

    // /internal/placements/ID
    std::string status = Text(*body, "Status");
    // Checked before Answer, which takes the placement out of the registry: a misspelt status gets
    // a 400 and the server can still answer.
    if (status != "ACTIVE" && status != "FAILED")
        return ReplyError(res, 400, "Status must be ACTIVE or FAILED");
    switch (registry_->Answer(server, req.matches[1].str(), status == "ACTIVE", Text(*body, "Message"))) {
        case GameServerRegistry::AnswerResult::Done:
            return ReplyJson(res, 200, nlohmann::json::object());
        // By now the registry has removed the sessions, so these players would not pass Validate
        // with them.
        case GameServerRegistry::AnswerResult::Expired:
            return ReplyError(res, 409, "The tickets had already ended; drop the session");
        case GameServerRegistry::AnswerResult::UnknownPlacement:
            return ReplyError(res, 404, "Unknown placement");
        case GameServerRegistry::AnswerResult::NotYours:
            return ReplyError(res, 403, "The placement belongs to another game server");
    }
    ReplyError(res, 500, "Internal error");
}

}  // namespace backend
