/*
 * Holds matchmaking tickets in memory and moves them through their statuses. Start adds a queued
 * ticket, and Tick does the periodic work: it offers searching tickets to the pairing hook,
 * applies the hook's outcomes, expires what took too long and erases old final tickets. A placing
 * outcome leaves its tickets waiting until CompletePlacement, FailPlacement or the deadline in
 * Tick ends them. One mutex guards the tickets, the placement index and the live count, and the
 * private helpers expect it to be held already. Endings go through Finish, which keeps the live
 * count right.
 */
#include "server/backend/TicketStore.h"

#include "engine/Guid.h"
#include "engine/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace backend {
namespace {

// An empty id passes, since all_of is true for an empty range; Start relies on this to make up an
// id of its own.
bool ValidTicketId(const std::string& id) {
    if (id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; });
}

bool ValidText(const std::string& text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    // Control characters are refused, but bytes from 0x80 up pass, so UTF-8 text is accepted. As
    // signed char those bytes would be negative and fail the first comparison.
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// One attribute value: exactly one of S (text), N (number), SL (list of texts), SDM (text -> number).
bool ValidAttribute(const nlohmann::json& value) {
    // The size check makes the kind unambiguous: {"N": 5} passes, {"N": 5, "S": "a"} does not. It
    // also ensures that begin() below points at a member.
    if (!value.is_object() || value.size() != 1) return false;
    auto first = value.begin();
    const std::string& kind = first.key();
    const nlohmann::json& v = first.value();
    if (kind == "S") return v.is_string() && v.get_ref<const std::string&>().size() <= 100;
    if (kind == "N") return v.is_number();
    if (kind == "SL") {
        return v.is_array() && v.size() <= 100 &&
               std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_string(); });
    }
    if (kind == "SDM") {
        if (!v.is_object() || v.size() > 100) return false;
        for (const auto& [k, n] : v.items()) {
            if (!n.is_number()) return false;
        }
        return true;
    }
    return false;
}

// Each ticket shows only the sessions of its own players: a session id is a login credential.
GameSessionConnectionInfo OwnConnection(const Ticket& ticket, const GameSessionConnectionInfo& all) {
    GameSessionConnectionInfo own = all;
    // The session's address and port stay, and only the player list is rebuilt. With sessions for
    // A and B, the ticket of A keeps just A's entry; a ticket without a matching session gets an
    // empty list.
    own.MatchedPlayerSessions.clear();
    for (const auto& s : all.MatchedPlayerSessions) {
        for (const auto& p : ticket.Players) {
            if (p.PlayerId == s.PlayerId) own.MatchedPlayerSessions.push_back(s);
        }
    }
    return own;
}

}  // namespace

// Unwraps the wire form: {"skill": {"N": 12}} gives 12.0 for "skill". A missing attribute or one
// of another kind gives nullopt, so a caller can tell it from a real 0.
std::optional<double> MatchmakingPlayer::Number(const std::string& name) const {
    if (!PlayerAttributes.is_object()) return std::nullopt;
    auto it = PlayerAttributes.find(name);
    if (it == PlayerAttributes.end() || !it->is_object()) return std::nullopt;
    auto n = it->find("N");
    if (n == it->end() || !n->is_number()) return std::nullopt;
    return n->get<double>();
}

// PLACING is not final: such a ticket still counts as live and still waits for an answer.
bool Ticket::IsFinal() const {
    return Status == kStatusCompleted || Status == kStatusFailed || Status == kStatusCancelled ||
           Status == kStatusTimedOut;
}

PairingOutcome PairingOutcome::Complete(std::vector<std::string> ids, GameSessionConnectionInfo info) {
    PairingOutcome o;
    o.kind = Kind::Completed;
    o.ticketIds = std::move(ids);
    o.connection = std::move(info);
    return o;
}

PairingOutcome PairingOutcome::Placing(std::vector<std::string> ids, std::string placementId) {
    PairingOutcome o;
    o.kind = Kind::Placing;
    o.ticketIds = std::move(ids);
    o.placementId = std::move(placementId);
    return o;
}

PairingOutcome PairingOutcome::Fail(std::vector<std::string> ids, std::string reason, std::string message) {
    PairingOutcome o;
    o.kind = Kind::Failed;
    o.ticketIds = std::move(ids);
    o.statusReason = std::move(reason);
    o.statusMessage = std::move(message);
    return o;
}

TicketStore::Options TicketStore::DefaultOptions() {
    // The keys of this map are also the list of known configurations; Start refuses a name that
    // has no time-out here.
    Options o;
    o.timeouts[kConfigurationNormal] = std::chrono::seconds(20);
    o.timeouts[kConfigurationBot] = std::chrono::seconds(30);
    o.timeouts[kConfigurationTutorialBot] = std::chrono::seconds(30);
    o.timeouts[kConfigurationFriend] = std::chrono::seconds(90);
    return o;
}

// An empty Now falls back to the steady clock, so now_ can be called without a check.
TicketStore::TicketStore(Options options, Now now)
    : options_(std::move(options)), now_(now ? std::move(now) : Now([] { return SteadyClock::now(); })) {}

void TicketStore::SetPairingHook(std::shared_ptr<PairingHook> hook) {
    // Tick holds this lock while the hook runs, so a change of hook waits until the current tick
    // is over.
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

std::shared_ptr<PairingHook> TicketStore::GetPairingHook() const {
    std::lock_guard lock(mutex_);
    return hook_;
}

TicketStore::StartResult TicketStore::Start(const std::string& configurationName, const std::string& ticketId,
                                            std::vector<MatchmakingPlayer> players) {
    auto refuse = [](std::string type, std::string message) {
        StartResult r;
        r.error = ServiceError{std::move(type), std::move(message)};
        return r;
    };
    // Only the first 256 bytes of the requested name are echoed, which bounds the size of the
    // message.
    if (options_.timeouts.find(configurationName) == options_.timeouts.end())
        return refuse("NotFoundException",
                      "No matchmaking configuration named " + configurationName.substr(0, 256));
    if (!ValidTicketId(ticketId)) return refuse("InvalidRequestException", "TicketId is not valid");
    if (players.size() != 1) return refuse("InvalidRequestException", "Players must hold exactly one player");
    for (const auto& p : players) {
        if (!ValidText(p.PlayerId, 1024)) return refuse("InvalidRequestException", "PlayerId is not valid");
        if (!p.PlayerAttributes.is_object() || p.PlayerAttributes.size() > 10)
            return refuse("InvalidRequestException", "PlayerAttributes is not valid");
        for (const auto& [name, value] : p.PlayerAttributes.items()) {
            if (!ValidText(name, 128) || !ValidAttribute(value))
                return refuse("InvalidRequestException", "PlayerAttributes is not valid");
        }
    }

    auto now = now_();
    // The request is checked before the lock is taken; from here on the id check, the limit and
    // the insertion must be one step, or two calls could both claim the same id.
    std::lock_guard lock(mutex_);
    std::string id = ticketId.empty() ? engine::Guid::NewGuid() : ticketId;
    // Finished tickets count too: an id becomes free again only once Tick has erased its ticket.
    if (tickets_.count(id))
        return refuse("InvalidRequestException", "A ticket with this TicketId already exists");
    if (live_ >= options_.maxLiveTickets)
        return refuse("LimitExceededException", "Too many tickets are searching");
    Ticket t;
    t.TicketId = id;
    t.ConfigurationName = configurationName;
    t.Status = kStatusQueued;
    t.Players = std::move(players);
    t.StartTime = std::chrono::system_clock::now();
    // The map is ordered by id, so the start order has to be kept in the ticket itself for Tick to
    // sort by.
    t.sequence = nextSequence_++;
    t.started = now;
    auto [it, inserted] = tickets_.emplace(id, std::move(t));
    ++live_;
    StartResult r;
    // A copy, because the stored ticket may change as soon as the lock is released.
    r.ticket = it->second;
    return r;
}

std::vector<Ticket> TicketStore::Describe(const std::vector<std::string>& ids) const {
    std::lock_guard lock(mutex_);
    std::vector<Ticket> out;
    // An id asked for twice is returned twice.
    for (const auto& id : ids) {
        auto it = tickets_.find(id);
        if (it != tickets_.end()) out.push_back(it->second);
    }
    return out;
}

std::optional<Ticket> TicketStore::Get(const std::string& ticketId) const {
    std::lock_guard lock(mutex_);
    auto it = tickets_.find(ticketId);
    if (it == tickets_.end()) return std::nullopt;
    return it->second;
}

std::optional<ServiceError> TicketStore::Stop(const std::string& ticketId) {
    auto now = now_();
    std::lock_guard lock(mutex_);
    auto it = tickets_.find(ticketId);
    if (it == tickets_.end()) return ServiceError{"NotFoundException", "No ticket with this TicketId"};
    Ticket& t = it->second;
    if (t.IsFinal())
        return ServiceError{"InvalidRequestException", "The ticket has already ended as " + t.Status};
    // The session is already being made for the whole group, so the ticket can end only through
    // the placement's answer or its deadline.
    if (t.Status == kStatusPlacing)
        return ServiceError{"InvalidRequestException", "The ticket is being placed in a game session"};
    Finish(t, kStatusCancelled, "CANCELLED", "Cancelled by request", now);
    return std::nullopt;
}

void TicketStore::Finish(Ticket& ticket, const char* status, std::string reason, std::string message,
                         SteadyClock::time_point now) {
    // A ticket ends once. A second ending would overwrite the first result and lower live_ twice
    // for one ticket.
    if (ticket.IsFinal()) return;
    ticket.Status = status;
    ticket.StatusReason = std::move(reason);
    ticket.StatusMessage = std::move(message);
    ticket.EndTime = std::chrono::system_clock::now();
    // The retention period is measured from this steady time, while EndTime is wall-clock time
    // that may jump.
    ticket.ended = now;
    ticket.placementId.clear();
    if (live_ > 0) --live_;
}

// The pointers refer into tickets_ and are valid only while the caller holds the lock and erases
// none of these tickets.
std::vector<Ticket*> TicketStore::TakePlacing(const std::string& placementId) {
    std::vector<Ticket*> out;
    auto entry = placing_.find(placementId);
    if (entry == placing_.end()) return out;
    for (const auto& id : entry->second) {
        auto it = tickets_.find(id);
        // The index holds only ids, so each ticket is checked again to be still waiting for this
        // very placement.
        if (it != tickets_.end() && it->second.Status == kStatusPlacing &&
            it->second.placementId == placementId)
            out.push_back(&it->second);
    }
    // Dropping the entry makes the first answer the one that counts: a repeated one finds nothing
    // and its caller gets false.
    placing_.erase(entry);
    return out;
}

bool TicketStore::CompletePlacement(const std::string& placementId,
                                    const GameSessionConnectionInfo& connection) {
    if (placementId.empty()) return false;
    auto now = now_();
    std::lock_guard lock(mutex_);
    bool any = false;
    // The list is complete before the first Finish, which clears the placementId that TakePlacing
    // compares.
    for (Ticket* t : TakePlacing(placementId)) {
        t->ConnectionInfo = OwnConnection(*t, connection);
        Finish(*t, kStatusCompleted, "", "", now);
        any = true;
    }
    return any;
}

bool TicketStore::FailPlacement(const std::string& placementId, const std::string& reason,
                                const std::string& message) {
    if (placementId.empty()) return false;
    auto now = now_();
    std::lock_guard lock(mutex_);
    bool any = false;
    for (Ticket* t : TakePlacing(placementId)) {
        Finish(*t, kStatusFailed, reason, message, now);
        any = true;
    }
    return any;
}

void TicketStore::ApplyOutcome(const PairingOutcome& outcome, SteadyClock::time_point now) {
    std::set<std::string> seen;
    std::vector<Ticket*> group;
    // The whole group is checked before any ticket is changed, so an outcome applies to all its
    // tickets or to none. If A is searching and B is already completed, A stays searching. An id
    // listed twice also rejects the outcome.
    for (const auto& id : outcome.ticketIds) {
        auto it = tickets_.find(id);
        if (it == tickets_.end() || it->second.Status != kStatusSearching || !seen.insert(id).second) {
            engine::Log::Warning("matchmaking: pairing outcome ignored, a ticket in it is not searching");
            return;
        }
        group.push_back(&it->second);
    }
    if (group.empty()) return;
    switch (outcome.kind) {
        case PairingOutcome::Kind::Completed:
            for (Ticket* t : group) {
                t->ConnectionInfo = OwnConnection(*t, outcome.connection);
                Finish(*t, kStatusCompleted, "", "", now);
            }
            break;
        case PairingOutcome::Kind::Placing:
            if (outcome.placementId.empty()) {
                engine::Log::Warning("matchmaking: placing outcome without a placement id ignored");
                return;
            }
            for (Ticket* t : group) {
                t->Status = kStatusPlacing;
                t->placementId = outcome.placementId;
                // The tickets of one outcome share a deadline, so the same tick expires them
                // together.
                t->placingDeadline = now + options_.placementTimeout;
                placing_[outcome.placementId].push_back(t->TicketId);
            }
            break;
        case PairingOutcome::Kind::Failed:
            for (Ticket* t : group)
                Finish(*t, kStatusFailed, outcome.statusReason, outcome.statusMessage, now);
            break;
    }
}

void TicketStore::Tick() {
    auto now = now_();
    std::lock_guard lock(mutex_);

    std::map<std::string, std::vector<const Ticket*>> searching;
    // Tickets that Start queued since the last tick become searching here and are offered to the
    // hook in this same tick.
    for (auto& [id, t] : tickets_) {
        if (t.Status == kStatusQueued) t.Status = kStatusSearching;
        if (t.Status == kStatusSearching) searching[t.ConfigurationName].push_back(&t);
    }

    if (hook_) {
        for (auto& [configuration, list] : searching) {
            std::sort(list.begin(), list.end(),
                      [](const Ticket* a, const Ticket* b) { return a->sequence < b->sequence; });
            std::vector<Ticket> copies;
            copies.reserve(list.size());
            // The hook gets copies, so it can affect the store only through the outcomes it
            // returns.
            for (const Ticket* t : list) copies.push_back(*t);
            std::vector<PairingOutcome> outcomes;
            try {
                outcomes = hook_->Pair(configuration, copies, now);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("matchmaking: pairing hook failed: ") + e.what());
            }
            // Each outcome is checked against the current statuses, so when two outcomes name the
            // same ticket, the first one applied wins.
            for (const auto& o : outcomes) ApplyOutcome(o, now);
        }
    }

    // Expiry comes after pairing, so a ticket that has just reached its limit still gets a last
    // chance to be matched. With a limit of 20 s, an unmatched ticket ends at the first tick 20 s
    // or more after its start.
    for (auto it = tickets_.begin(); it != tickets_.end();) {
        Ticket& t = it->second;
        if (t.Status == kStatusSearching) {
            auto limit = options_.timeouts.find(t.ConfigurationName);
            if (limit != options_.timeouts.end() && now - t.started >= limit->second)
                Finish(t, kStatusTimedOut, "TIMED_OUT", "No match was found in time", now);
        } else if (t.Status == kStatusPlacing && now >= t.placingDeadline) {
            // Must come before Finish, which clears placementId. For further tickets of the same
            // placement the entry is already gone and erase does nothing.
            placing_.erase(t.placementId);
            Finish(t, kStatusFailed, "PLACEMENT_TIMED_OUT", "No game server took the session in time", now);
        }
        // Erasing needs no change to live_, because Finish has already taken the ticket out of the
        // count.
        if (t.IsFinal() && now - t.ended >= options_.retainFinished)
            it = tickets_.erase(it);
        else
            ++it;
    }
}

}  // namespace backend
