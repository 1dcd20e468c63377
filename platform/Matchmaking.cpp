/*
 * Starts, describes and stops matchmaking tickets through the JSON protocol of Amazon GameLift,
 * and provides an in-memory double for tests. In the client, a body builder writes the JSON,
 * BuildRequest adds the headers and signature, the HTTP client sends it, and a parse function
 * fills the typed response. Those parse functions share ReadAnswer, which sorts transport faults,
 * service errors and unusable bodies from good answers. The double records each call under a mutex
 * and answers from replaceable handlers, on its worker for the asynchronous calls.
 */
#include "platform/Matchmaking.h"

#include "platform/Settings.h"
#include "platform/Worker.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

// A missing field and one of another type both read as "", so an unexpected answer does not throw
// here.
std::string Text(const json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json PlayerJson(const MatchmakingPlayer& p) {
    // Starts as an explicit object so that a player without attributes sends {} and not null.
    json attributes = json::object();
    for (const auto& [name, a] : p.PlayerAttributes) {
        // A number wins when both are set, and an attribute with neither is left out. A number 12
        // under "skill" becomes "skill": {"N": 12.0}.
        if (a.N)
            attributes[name] = {{"N", *a.N}};
        else if (a.S)
            attributes[name] = {{"S", *a.S}};
    }
    return {{"PlayerId", p.PlayerId}, {"PlayerAttributes", attributes}};
}

MatchmakingPlayer ReadPlayer(const json& j) {
    MatchmakingPlayer p;
    p.PlayerId = Text(j, "PlayerId");
    auto attrs = j.find("PlayerAttributes");
    if (attrs != j.end() && attrs->is_object()) {
        for (const auto& [name, v] : attrs->items()) {
            // Values that are not objects are skipped. An object with neither a numeric N nor a
            // text S still gets an entry, with both left unset.
            if (!v.is_object()) continue;
            PlayerAttribute a;
            if (auto n = v.find("N"); n != v.end() && n->is_number()) a.N = n->get<double>();
            if (auto s = v.find("S"); s != v.end() && s->is_string()) a.S = s->get<std::string>();
            p.PlayerAttributes[name] = a;
        }
    }
    return p;
}

MatchmakingTicket ReadTicket(const json& j) {
    MatchmakingTicket t;
    // Anything but an object gives a default ticket, so callers can pass in whatever the answer
    // held.
    if (!j.is_object()) return t;
    t.TicketId = Text(j, "TicketId");
    t.ConfigurationName = Text(j, "ConfigurationName");
    t.Status = Text(j, "Status");
    t.StatusReason = Text(j, "StatusReason");
    t.StatusMessage = Text(j, "StatusMessage");
    if (auto players = j.find("Players"); players != j.end() && players->is_array()) {
        for (const auto& p : *players) {
            if (p.is_object()) t.Players.push_back(ReadPlayer(p));
        }
    }
    // The connection info is assigned only when the answer carries it as an object; otherwise the
    // ticket keeps its default.
    auto info = j.find("GameSessionConnectionInfo");
    if (info != j.end() && info->is_object()) {
        GameSessionConnectionInfo c;
        c.GameSessionArn = Text(*info, "GameSessionArn");
        c.IpAddress = Text(*info, "IpAddress");
        c.DnsName = Text(*info, "DnsName");
        // A port sent as text or as a fraction is ignored, and the field keeps its default.
        if (auto port = info->find("Port"); port != info->end() && port->is_number_integer())
            c.Port = port->get<int>();
        if (auto sessions = info->find("MatchedPlayerSessions");
            sessions != info->end() && sessions->is_array()) {
            for (const auto& s : *sessions) {
                if (s.is_object())
                    c.MatchedPlayerSessions.push_back({Text(s, "PlayerId"), Text(s, "PlayerSessionId")});
            }
        }
        t.ConnectionInfo = std::move(c);
    }
    return t;
}

// Turns an HTTP answer into the parsed body, or a faulted result naming the service's error.
template <class Response>
bool ReadAnswer(const AsyncResult<HttpResponse>& http, AsyncResult<Response>& out, json& body) {
    // Without an answer there is no HTTP status to report, so only the transport's error text is
    // passed on.
    if (http.IsFaulted()) {
        out = AsyncResult<Response>::Fault(http.error);
        return false;
    }
    // Set before the checks below, so faulted results carry the HTTP status as well.
    out.value.HttpStatusCode = http.value.status;
    // An empty body counts as {}, which lets a bare 200 succeed. The last argument turns off parse
    // exceptions; broken JSON yields a discarded value that is tested below.
    body = json::parse(http.value.body.empty() ? std::string("{}") : http.value.body, nullptr, false);
    // Only 200 is a success; other 2xx codes fault too. The error body may not be JSON, in which
    // case the type can still come from the header and the message stays empty.
    if (http.value.status != 200) {
        std::string type, message;
        if (!body.is_discarded() && body.is_object()) {
            type = Text(body, "__type");
            message = Text(body, "message");
            // Both spellings of the message field are tried, the lowercase one first.
            if (message.empty()) message = Text(body, "Message");
        }
        if (type.empty()) type = http.value.Header("x-amzn-ErrorType");
        // Types may come qualified ("com.amazonaws.gamelift#NotFoundException").
        if (auto hash = type.rfind('#'); hash != std::string::npos) type = type.substr(hash + 1);
        // Drops what follows a colon, so "NotFoundException:" with extra text after it leaves
        // "NotFoundException" for callers to compare.
        if (auto colon = type.find(':'); colon != std::string::npos) type = type.substr(0, colon);
        out.value.ErrorType = type;
        out.status = AsyncStatus::Faulted;
        // Empty parts leave no stray separators: "HTTP 400 NotFoundException: no ticket" with
        // both, plain "HTTP 503" with neither.
        out.error = "HTTP " + std::to_string(http.value.status) + (type.empty() ? "" : " " + type) +
                    (message.empty() ? "" : ": " + message);
        return false;
    }
    if (body.is_discarded() || !body.is_object()) {
        out.status = AsyncStatus::Faulted;
        out.error = "the matchmaking service answered something that is not a JSON object";
        return false;
    }
    return true;
}

AsyncResult<StartMatchmakingResponse> ParseStart(const AsyncResult<HttpResponse>& http) {
    AsyncResult<StartMatchmakingResponse> out;
    json body;
    if (!ReadAnswer(http, out, body)) return out;
    // ReadAnswer has made sure that body is an object, which value() requires, as it throws on
    // other types. A missing ticket gives a default one and not a fault.
    out.value.Ticket = ReadTicket(body.value("MatchmakingTicket", json::object()));
    return out;
}

AsyncResult<DescribeMatchmakingResponse> ParseDescribe(const AsyncResult<HttpResponse>& http) {
    AsyncResult<DescribeMatchmakingResponse> out;
    json body;
    if (!ReadAnswer(http, out, body)) return out;
    // A missing list is not an error and leaves TicketList empty. Entries that are not objects
    // become default tickets, so the others keep their positions.
    if (auto list = body.find("TicketList"); list != body.end() && list->is_array()) {
        for (const auto& t : *list) out.value.TicketList.push_back(ReadTicket(t));
    }
    return out;
}

AsyncResult<StopMatchmakingResponse> ParseStop(const AsyncResult<HttpResponse>& http) {
    AsyncResult<StopMatchmakingResponse> out;
    json body;
    // The result can be ignored because no field of the body is needed: out already holds the
    // status and any fault.
    ReadAnswer(http, out, body);
    return out;
}

std::string StartBody(const StartMatchmakingRequest& r) {
    json players = json::array();
    for (const auto& p : r.Players) players.push_back(PlayerJson(p));
    json body = {{"ConfigurationName", r.ConfigurationName}, {"Players", players}};
    // The field is left out when empty, so that the service chooses an id itself.
    if (!r.TicketId.empty()) body["TicketId"] = r.TicketId;
    // The replace handler puts U+FFFD in place of invalid UTF-8, for example in a player id; the
    // default handler would throw.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string DescribeBody(const std::vector<std::string>& ids) {
    // The ids go out as an array even when there is just one: "a" gives {"TicketIds":["a"]}.
    return json{{"TicketIds", ids}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string StopBody(const std::string& id) {
    return json{{"TicketId", id}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// The comparison is exact and case-sensitive. Any other text, including the "" of a ticket without
// a status, counts as still running.
bool MatchmakingTicket::IsFinal() const {
    return Status == "COMPLETED" || Status == "FAILED" || Status == "CANCELLED" || Status == "TIMED_OUT";
}

// --- MatchmakingClient ---

MatchmakingClient::MatchmakingClient(Url endpoint, std::string region, sigv4::Credentials credentials,
                                     HttpOptions options)
    : endpoint_(endpoint),
      region_(std::move(region)),
      credentials_(std::move(credentials)),
      http_(std::move(endpoint), std::move(options)) {}

// An address in the settings takes precedence over the regional AWS one. An unusable address
// returns nullptr and writes the reason to error, if given.
std::unique_ptr<MatchmakingClient> MatchmakingClient::FromSettings(const Settings& settings,
                                                                   std::string region,
                                                                   sigv4::Credentials credentials,
                                                                   std::string* error) {
    std::string address = settings.MatchmakingEndpoint();
    if (address.empty()) address = "https://gamelift." + region + ".amazonaws.com";
    std::string why;
    auto url = Url::Parse(address, &why);
    if (!url) {
        if (error) *error = "matchmaking endpoint not usable: " + why;
        return nullptr;
    }
    HttpOptions options = settings.Http();
    return std::make_unique<MatchmakingClient>(std::move(*url), std::move(region), std::move(credentials),
                                               options);
}

HttpRequest MatchmakingClient::BuildRequest(const std::string& action, const std::string& body) const {
    HttpRequest request;
    request.method = "POST";
    request.target = "/";
    request.body = body;
    // Every action posts to the same path, so X-Amz-Target is what selects the operation, for
    // example "GameLift.StopMatchmaking".
    request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                       {"X-Amz-Target", "GameLift." + action}};
    // Signing comes last because the signature covers the request's content; a later change to the
    // body would invalidate it. It carries the time of building, not of sending, so a request that
    // waits in the queue goes out with an older timestamp. Empty credentials leave the request
    // unsigned.
    if (!credentials_.Empty())
        sigv4::SignRequest(request, endpoint_, credentials_, region_, "gamelift",
                           std::chrono::system_clock::now());
    return request;
}

void MatchmakingClient::StartMatchmakingAsync(StartMatchmakingRequest request,
                                              Callback<StartMatchmakingResponse> done) {
    // The body is built and signed on the calling thread; parsing and done run on the HTTP
    // client's worker. The callback holds only done and does not refer to this object.
    http_.SendAsync(BuildRequest("StartMatchmaking", StartBody(request)),
                    [done = std::move(done)](AsyncResult<HttpResponse> r) { done(ParseStart(r)); });
}

void MatchmakingClient::DescribeMatchmakingAsync(std::vector<std::string> ticketIds,
                                                 Callback<DescribeMatchmakingResponse> done) {
    http_.SendAsync(BuildRequest("DescribeMatchmaking", DescribeBody(ticketIds)),
                    [done = std::move(done)](AsyncResult<HttpResponse> r) { done(ParseDescribe(r)); });
}

void MatchmakingClient::StopMatchmakingAsync(std::string ticketId, Callback<StopMatchmakingResponse> done) {
    http_.SendAsync(BuildRequest("StopMatchmaking", StopBody(ticketId)),
                    [done = std::move(done)](AsyncResult<HttpResponse> r) { done(ParseStop(r)); });
}

// Blocks the caller for up to the HTTP time-outs. It bypasses the worker's queue, so it can reach
// the service before a start or describe queued earlier.
AsyncResult<StopMatchmakingResponse> MatchmakingClient::StopMatchmaking(const std::string& ticketId) {
    return ParseStop(http_.Send(BuildRequest("StopMatchmaking", StopBody(ticketId))));
}

// --- FakeMatchmaking ---

FakeMatchmaking::FakeMatchmaking() : worker_(std::make_unique<Worker>()) {
    // The default handlers answer 200 at once. Neither "QUEUED" nor "SEARCHING" is final, so a
    // test that needs a finished match must replace onDescribe.
    onStart = [](const StartMatchmakingRequest& r) {
        StartMatchmakingResponse response;
        response.HttpStatusCode = 200;
        // A given id is echoed back; requests without one all share "fake-ticket".
        response.Ticket.TicketId = r.TicketId.empty() ? "fake-ticket" : r.TicketId;
        response.Ticket.ConfigurationName = r.ConfigurationName;
        response.Ticket.Status = "QUEUED";
        response.Ticket.Players = r.Players;
        return AsyncResult<StartMatchmakingResponse>::Done(response);
    };
    onDescribe = [](const std::vector<std::string>& ids) {
        DescribeMatchmakingResponse response;
        response.HttpStatusCode = 200;
        // One ticket for each id, in the order asked; no ids give an empty list.
        for (const auto& id : ids) {
            MatchmakingTicket t;
            t.TicketId = id;
            t.Status = "SEARCHING";
            response.TicketList.push_back(t);
        }
        return AsyncResult<DescribeMatchmakingResponse>::Done(response);
    };
    onStop = [](const std::string&) {
        StopMatchmakingResponse response;
        response.HttpStatusCode = 200;
        return AsyncResult<StopMatchmakingResponse>::Done(response);
    };
}

FakeMatchmaking::~FakeMatchmaking() {
    // The worker goes first, while the handlers that its jobs reach through the captured pointer
    // still exist.
    worker_.reset();
}

void FakeMatchmaking::StartMatchmakingAsync(StartMatchmakingRequest request,
                                            Callback<StartMatchmakingResponse> done) {
    {
        // Recorded before posting, so Starts() shows the call as soon as this method returns, even
        // if the job is cancelled later. The copy must be taken before request is moved into the
        // job.
        std::lock_guard lock(mutex_);
        starts_.push_back(request);
    }
    worker_->Post([this, request = std::move(request), done = std::move(done)](bool cancelled) {
        // The handler runs on the worker without the mutex, so set it before making calls. A
        // cancelled job skips the handler but still calls done.
        done(cancelled ? AsyncResult<StartMatchmakingResponse>::Fault("cancelled") : onStart(request));
    });
}

void FakeMatchmaking::DescribeMatchmakingAsync(std::vector<std::string> ticketIds,
                                               Callback<DescribeMatchmakingResponse> done) {
    {
        std::lock_guard lock(mutex_);
        // Each call adds one list of ids, so a test can count the polls as well as see what they
        // asked for.
        describes_.push_back(ticketIds);
    }
    worker_->Post([this, ids = std::move(ticketIds), done = std::move(done)](bool cancelled) {
        done(cancelled ? AsyncResult<DescribeMatchmakingResponse>::Fault("cancelled") : onDescribe(ids));
    });
}

void FakeMatchmaking::StopMatchmakingAsync(std::string ticketId, Callback<StopMatchmakingResponse> done) {
    {
        std::lock_guard lock(mutex_);
        stops_.push_back(ticketId);
    }
    // The id is moved only after its copy has been recorded above.
    worker_->Post([this, id = std::move(ticketId), done = std::move(done)](bool cancelled) {
        done(cancelled ? AsyncResult<StopMatchmakingResponse>::Fault("cancelled") : onStop(id));
    });
}

AsyncResult<StopMatchmakingResponse> FakeMatchmaking::StopMatchmaking(const std::string& ticketId) {
    {
        std::lock_guard lock(mutex_);
        stops_.push_back(ticketId);
    }
    // Runs the handler on the calling thread, possibly while the worker is in it too, so a
    // replaced onStop must allow for both.
    return onStop(ticketId);
}

// Returns a copy made under the lock; later calls do not change it.
std::vector<StartMatchmakingRequest> FakeMatchmaking::Starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

std::vector<std::vector<std::string>> FakeMatchmaking::Describes() const {
    std::lock_guard lock(mutex_);
    return describes_;
}

// Holds the ids of asynchronous and blocking stops together, in the order they were recorded.
std::vector<std::string> FakeMatchmaking::Stops() const {
    std::lock_guard lock(mutex_);
    return stops_;
}

}  // namespace platform
