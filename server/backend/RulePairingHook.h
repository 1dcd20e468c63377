#pragma once

#include "server/backend/TicketStore.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace backend {

// What a session creator is asked to host: the matched tickets (each with its one player) of one
// configuration. `placementId` is the id to answer with through TicketStore::CompletePlacement
// or FailPlacement.
struct SessionRequest {
    std::string placementId;
    std::string configurationName;
    std::vector<Ticket> tickets;
};

// Makes game sessions for matched tickets. The game server supplies the real one (through the
// backend's internal API, see GameServerRegistry). Both calls run under the ticket store's lock
// and must not call the store.
class SessionCreator {
public:
    virtual ~SessionCreator() = default;
    // True when a session could be placed now (a game server is there).
    virtual bool Available() = 0;
    // Starts placing one session; false when it cannot be taken after all.
    virtual bool PlaceSession(const SessionRequest& request) = 0;
};

// The default pairing rules:
// - NORMAL: any two searching tickets of different players, oldest first;
// - FRIEND: two tickets whose number attribute "room" is equal;
// - BOT and TUTORIAL_BOT: each ticket alone, against a bot, once it has searched for a delay
//   drawn between botDelayMin and botDelayMax.
// With no session creator available nothing is paired: tickets search until they time out.
class RulePairingHook : public PairingHook {
public:
    struct Rules {
        std::string normal = kConfigurationNormal;
        std::string bot = kConfigurationBot;
        std::string tutorialBot = kConfigurationTutorialBot;
        std::string friendMatch = kConfigurationFriend;
        SteadyClock::duration botDelayMin = std::chrono::seconds(2);
        SteadyClock::duration botDelayMax = std::chrono::seconds(4);
        unsigned seed = std::random_device{}();
    };

    explicit RulePairingHook(std::shared_ptr<SessionCreator> creator);
    RulePairingHook(std::shared_ptr<SessionCreator> creator, Rules rules);

    std::vector<PairingOutcome> Pair(const std::string& configurationName,
                                     const std::vector<Ticket>& searching,
                                     SteadyClock::time_point now) override;

private:
    std::vector<std::vector<const Ticket*>> PairTwo(const std::vector<Ticket>& searching, bool byRoom) const;
    std::vector<std::vector<const Ticket*>> PairWithBot(const std::string& configurationName,
                                                        const std::vector<Ticket>& searching,
                                                        SteadyClock::time_point now);

    std::shared_ptr<SessionCreator> creator_;
    Rules rules_;
    std::mt19937 random_;
    // Ticket id -> when its bot comes, per configuration.
    std::map<std::string, std::map<std::string, SteadyClock::time_point>> botDue_;
};

}  // namespace backend
