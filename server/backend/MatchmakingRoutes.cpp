/*
 * Answers matchmaking calls in the JSON style of the GameLift API, where one HTTP handler serves
 * several operations and the X-Amz-Target header picks which. The body is parsed and must be an
 * object before the operation is looked at. Each branch then checks its own members, hands plain
 * values to the ticket store and turns the resulting tickets or error back into JSON. Successes
 * and errors both leave through ReplyService, so they share the request id header and content
 * type.
 */
#include "engine/Guid.h"
#include "platform/Random.h"
#include "server/backend/BackendServer.h"
#include "server/backend/JsonFile.h"
#include "server/backend/Replies.h"

#include <httplib.h>

namespace backend {
namespace {

// Counts in milliseconds before dividing, so the fraction survives: 1500 ms gives 1.5.
double EpochSeconds(std::chrono::system_clock::time_point t) {
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count()) /
           1000.0;
}

nlohmann::json ConnectionJson(const GameSessionConnectionInfo& c) {
    // Made an array explicitly so that a list without entries is sent as [] and not as null.
    nlohmann::json sessions = nlohmann::json::array();
    for (const auto& s : c.MatchedPlayerSessions)
        sessions.push_back({{"PlayerId", s.PlayerId}, {"PlayerSessionId", s.PlayerSessionId}});
    nlohmann::json out = {{"IpAddress", c.IpAddress}, {"Port", c.Port}, {"MatchedPlayerSessions", sessions}};
    // Optional texts are left out of the reply when empty instead of being sent as "".
    if (!c.GameSessionArn.empty()) out["GameSessionArn"] = c.GameSessionArn;
    if (!c.DnsName.empty()) out["DnsName"] = c.DnsName;
    return out;
}

nlohmann::json TicketJson(const Ticket& t) {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& p : t.Players) {
        nlohmann::json player = {{"PlayerId", p.PlayerId}, {"PlayerAttributes", p.PlayerAttributes}};
        if (!p.Team.empty()) player["Team"] = p.Team;
        players.push_back(std::move(player));
    }
    nlohmann::json out = {
        {"TicketId", t.TicketId},
        {"ConfigurationName", t.ConfigurationName},
        {"ConfigurationArn", "arn:local:gamelift:local::matchmakingconfiguration/" + t.ConfigurationName},
        {"Status", t.Status},
        {"StartTime", EpochSeconds(t.StartTime)},
        {"Players", players}};
    if (!t.StatusReason.empty()) out["StatusReason"] = t.StatusReason;
    if (!t.StatusMessage.empty()) out["StatusMessage"] = t.StatusMessage;
    // A ticket without an end time or connection has no such member, so clients can test for its
    // presence.
    if (t.EndTime) out["EndTime"] = EpochSeconds(*t.EndTime);
    if (t.ConnectionInfo) out["GameSessionConnectionInfo"] = ConnectionJson(*t.ConnectionInfo);
    return out;
}

void ReplyService(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_header("x-amzn-RequestId", engine::Guid::NewGuid());
    // The dump replaces invalid UTF-8 instead of throwing, which matters because tickets carry
    // text that came from clients.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/x-amz-json-1.1");
}

// The type is sent both as a header and as __type in the body, and the status is 400 for every
// error type, so clients tell errors apart by the type.
void ReplyServiceError(httplib::Response& res, const std::string& type, const std::string& message) {
    res.set_header("x-amzn-ErrorType", type);
    ReplyService(res, 400, {{"__type", type}, {"message", message}});
}

// Absent and not a string look the same to the caller. Where the difference matters, as with
// TicketId in StartMatchmaking, the caller tests contains first.
std::optional<std::string> StringMember(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

void BackendServer::HandleMatchmaking(const httplib::Request& req, httplib::Response& res) {
    std::string target = req.get_header_value("X-Amz-Target");
    std::string why;
    // An empty body is read as {}, so it fails later on a missing member or unknown operation and
    // not as a syntax error.
    auto body = ParseJsonBody(req.body.empty() ? std::string_view("{}") : std::string_view(req.body), &why);
    if (!body || !body->is_object()) {
        // The parser's message applies only when there is no document; a body such as [1] parses
        // well and gets the object message instead.
        ReplyServiceError(res, "SerializationException", body ? "Body must be a JSON object" : why);
        return;
    }

    if (target == "GameLift.StartMatchmaking") {
        auto configuration = StringMember(*body, "ConfigurationName");
        if (!configuration)
            return ReplyServiceError(res, "InvalidRequestException", "ConfigurationName is required");
        std::string ticketId;
        // The id is optional: without it an empty string goes to Start. An id of the wrong type is
        // refused rather than treated as absent.
        if (body->contains("TicketId")) {
            auto id = StringMember(*body, "TicketId");
            if (!id) return ReplyServiceError(res, "InvalidRequestException", "TicketId must be a string");
            ticketId = *id;
        }
        auto playersIt = body->find("Players");
        if (playersIt == body->end() || !playersIt->is_array())
            return ReplyServiceError(res, "InvalidRequestException", "Players is required");
        std::vector<MatchmakingPlayer> players;
        // All players are read before Start is called, so one malformed player refuses the request
        // without any ticket being started.
        for (const auto& p : *playersIt) {
            if (!p.is_object())
                return ReplyServiceError(res, "InvalidRequestException", "A player must be an object");
            MatchmakingPlayer player;
            auto id = StringMember(p, "PlayerId");
            if (!id) return ReplyServiceError(res, "InvalidRequestException", "PlayerId is required");
            player.PlayerId = *id;
            // Attributes are passed on as they came, with no check of their shape here.
            if (p.contains("PlayerAttributes")) player.PlayerAttributes = p["PlayerAttributes"];
            // Unlike PlayerId, a Team that is missing or not a string is simply left unset.
            if (auto team = StringMember(p, "Team")) player.Team = *team;
            players.push_back(std::move(player));
        }
        auto started = tickets_->Start(*configuration, ticketId, std::move(players));
        // The error must be tested first, because the ticket is dereferenced on the next line.
        if (started.error) return ReplyServiceError(res, started.error->Type, started.error->Message);
        ReplyService(res, 200, {{"MatchmakingTicket", TicketJson(*started.ticket)}});
        return;
    }

    if (target == "GameLift.DescribeMatchmaking") {
        auto idsIt = body->find("TicketIds");
        // The limits are inclusive: 10 ids pass, while 0 or 11 are refused before the store is
        // asked.
        if (idsIt == body->end() || !idsIt->is_array() || idsIt->empty() || idsIt->size() > 10)
            return ReplyServiceError(res, "InvalidRequestException",
                                     "TicketIds must list 1 to 10 ticket ids");
        std::vector<std::string> ids;
        for (const auto& id : *idsIt) {
            if (!id.is_string())
                return ReplyServiceError(res, "InvalidRequestException", "A ticket id must be a string");
            ids.push_back(id.get<std::string>());
        }
        nlohmann::json list = nlohmann::json::array();
        // The reply lists what the store returns, so clients should match tickets by TicketId and
        // not by position in the request.
        for (const auto& t : tickets_->Describe(ids)) list.push_back(TicketJson(t));
        ReplyService(res, 200, {{"TicketList", list}});
        return;
    }

    if (target == "GameLift.StopMatchmaking") {
        auto id = StringMember(*body, "TicketId");
        if (!id) return ReplyServiceError(res, "InvalidRequestException", "TicketId is required");
        // Stop returns an error or nothing; success is answered with an empty object.
        if (auto error = tickets_->Stop(*id)) return ReplyServiceError(res, error->Type, error->Message);
        ReplyService(res, 200, nlohmann::json::object());
        return;
    }

    // Reached when no branch matched. At most 64 characters of the target are echoed, which bounds
    // the reply whatever the header holds.
    ReplyServiceError(
        res, "UnknownOperationException",
        target.empty() ? "X-Amz-Target is missing" : "Unknown operation " + target.substr(0, 64));
}

}  // namespace backend
