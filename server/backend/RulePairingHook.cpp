/*
 * Groups searching tickets and asks a session creator to host each group. Pair chooses the rule by
 * configuration name: two players, two players in the same room, or one player with a bot after a
 * random delay. A group that the creator accepts becomes a placing outcome carrying the placement
 * id; a refused group yields no outcome. The bot due times and the random generator persist
 * between calls, and this class has no lock of its own, so calls must not overlap.
 */
#include "server/backend/RulePairingHook.h"

#include "engine/Guid.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace backend {
namespace {

// Two tickets without players both give "", so PairTwo sees them as the same player and does not
// pair them.
std::string PlayerOf(const Ticket& t) {
    return t.Players.empty() ? std::string() : t.Players.front().PlayerId;
}

std::optional<long long> RoomOf(const Ticket& t) {
    if (t.Players.empty()) return std::nullopt;
    auto room = t.Players.front().Number("room");
    // Infinity and NaN are rejected because llround has no defined result for them. Other numbers
    // round to the nearest whole room, so 12.4 and 12 match.
    if (!room || !std::isfinite(*room)) return std::nullopt;
    return std::llround(*room);
}

}  // namespace

RulePairingHook::RulePairingHook(std::shared_ptr<SessionCreator> creator)
    : RulePairingHook(std::move(creator), Rules{}) {}

// random_ is seeded from rules_, so rules_ must stay declared before it in the class.
RulePairingHook::RulePairingHook(std::shared_ptr<SessionCreator> creator, Rules rules)
    : creator_(std::move(creator)), rules_(std::move(rules)), random_(rules_.seed) {}

// Pairs greedily in list order. With A and B from one player and C from another, A skips B and
// takes C, and B stays unpaired. The groups point into searching, which must outlive them.
std::vector<std::vector<const Ticket*>> RulePairingHook::PairTwo(const std::vector<Ticket>& searching,
                                                                 bool byRoom) const {
    std::vector<std::vector<const Ticket*>> groups;
    std::vector<bool> used(searching.size(), false);
    for (std::size_t i = 0; i < searching.size(); ++i) {
        if (used[i]) continue;
        auto roomI = RoomOf(searching[i]);
        if (byRoom && !roomI) continue;
        for (std::size_t j = i + 1; j < searching.size(); ++j) {
            if (used[j] || PlayerOf(searching[i]) == PlayerOf(searching[j])) continue;
            // roomI holds a value here, so a ticket without a room never equals it.
            if (byRoom && RoomOf(searching[j]) != roomI) continue;
            used[i] = used[j] = true;
            groups.push_back({&searching[i], &searching[j]});
            break;
        }
    }
    return groups;
}

std::vector<std::vector<const Ticket*>> RulePairingHook::PairWithBot(const std::string& configurationName,
                                                                     const std::vector<Ticket>& searching,
                                                                     SteadyClock::time_point now) {
    // Due times are kept per configuration, since the replacement at the end would otherwise drop
    // the waiting tickets of the other bot configuration.
    auto& due = botDue_[configurationName];
    std::map<std::string, SteadyClock::time_point> kept;
    std::vector<std::vector<const Ticket*>> groups;
    // The distribution needs a range that is not reversed; if the maximum lies below the minimum,
    // the delay is exactly the minimum.
    auto span = std::max<SteadyClock::rep>(0, (rules_.botDelayMax - rules_.botDelayMin).count());
    for (const Ticket& t : searching) {
        auto it = due.find(t.TicketId);
        SteadyClock::time_point when;
        if (it != due.end()) {
            when = it->second;
        } else {
            std::uniform_int_distribution<SteadyClock::rep> draw(0, span);
            // Drawn once per ticket and remembered, so repeated calls do not move the due time.
            // With 2 s and 4 s the draw covers 0 to 2 s; drawing 0.5 s makes the bot due 2.5 s
            // after the ticket started.
            when = t.started + rules_.botDelayMin + SteadyClock::duration(draw(random_));
        }
        if (now >= when)
            groups.push_back({&t});
        else
            kept[t.TicketId] = when;
    }
    // Only waiting tickets from this call are carried over, so entries for tickets that were
    // paired or stopped searching do not pile up.
    due = std::move(kept);
    return groups;
}

std::vector<PairingOutcome> RulePairingHook::Pair(const std::string& configurationName,
                                                  const std::vector<Ticket>& searching,
                                                  SteadyClock::time_point now) {
    std::vector<PairingOutcome> outcomes;
    // Returns before any group is formed, leaving the due times untouched.
    if (!creator_ || !creator_->Available()) return outcomes;

    std::vector<std::vector<const Ticket*>> groups;
    if (configurationName == rules_.normal)
        groups = PairTwo(searching, false);
    else if (configurationName == rules_.friendMatch)
        groups = PairTwo(searching, true);
    else if (configurationName == rules_.bot || configurationName == rules_.tutorialBot)
        groups = PairWithBot(configurationName, searching, now);

    for (const auto& group : groups) {
        SessionRequest request;
        request.placementId = "placement-" + engine::Guid::NewGuid();
        request.configurationName = configurationName;
        std::vector<std::string> ids;
        for (const Ticket* t : group) {
            // The request gets its own copies of the tickets, so it does not depend on the
            // lifetime of searching.
            request.tickets.push_back(*t);
            ids.push_back(t->TicketId);
        }
        if (!creator_->PlaceSession(request)) {
            // A bot ticket whose placement could not start tries again on the next tick.
            if (group.size() == 1) botDue_[configurationName][group.front()->TicketId] = now;
            continue;
        }
        outcomes.push_back(PairingOutcome::Placing(std::move(ids), request.placementId));
    }
    return outcomes;
}

}  // namespace backend
