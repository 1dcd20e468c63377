#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "league/UserMessage.h"
#include "platform/Database.h"

// The mailbox: one-off changes of the player's saved data left for him under
// "Messages"/<games-service player id>. A fetch reads the node; the answer is applied on the main
// thread: each message is checked, applied once, its popup shown, the inventory saved, and only
// then is each message's child removed.
//
// A message is applied only when it is one of the documented kinds on a record of the right kind
// with a well-formed value (see Check); others are logged and left in the node for the operators.
// Applied messages are remembered until their removal is confirmed, in a saved-data record written
// in the same save as the changes they made, so a removal that fails, a second answer in flight, a
// restart or a crash never applies one twice.
class FirebaseMessageMng : public engine::Singleton<FirebaseMessageMng> {
public:
    static constexpr float kRetrySeconds = 2.0f;
    // Saved TEXT key: the messages applied whose removal is not yet confirmed (JSON array).
    // Earlier versions kept the list in a preference of the same name, still read.
    static constexpr const char* kAppliedKey = "Mailbox_AppliedMessages";
    // The largest amount one message may add or set.
    static constexpr int kMaxAmount = 1'000'000;

    void Awake() override;
    void Update() override;

    // The handle of the database node "Messages": set by the database set-up (on its worker
    // thread), read on the main thread; invalid until then.
    void Init(platform::DatabaseReference reference) { SetReference(std::move(reference)); }
    void SetReference(platform::DatabaseReference reference);
    platform::DatabaseReference Reference() const;

    // Starts one fetch for the signed-in player; without the node's handle yet, tries again every
    // 2 s (one waiting retry at a time). Nothing while signed out or while a fetch is under way.
    void GetMessages();
    engine::Routine TryGetMessage();
    // Whether the message can be applied; the reason in `why` when not.
    static bool Check(const UserMessage& message, const std::string& playerId, std::string* why);
    // Applies one checked message to the saved data (no save) and opens its popup when asked.
    void GetMessage(const UserMessage& message);

    std::vector<UserMessage> _GetMessage;  // the batch applied last
    bool FetchInFlight() const { return h_->inFlight.load(); }

private:
    struct Answer {
        std::string playerId;
        platform::DataSnapshot node;
        std::vector<std::string> titles;
    };
    // Shared with the read's completion, which may outlive the manager.
    struct Handoff {
        std::mutex mutex;
        std::unique_ptr<Answer> answer;
        std::atomic<bool> ready{false};
        std::atomic<bool> inFlight{false};
    };
    static void ProcessGetMessage(const std::shared_ptr<Handoff>& h,
                                  platform::AsyncResult<platform::DataSnapshot> result, std::string playerId);
    void Apply(const Answer& answer);
    void DeleteMessages(const std::string& playerId,
                        const std::vector<std::pair<std::string, std::string>>& done);
    static std::set<std::string> LoadApplied();
    // Writes the list and saves the inventory (with a cloud push).
    static void SaveApplied(const std::set<std::string>& applied);

    mutable std::mutex mutex_;
    platform::DatabaseReference _Reference;
    std::shared_ptr<Handoff> h_ = std::make_shared<Handoff>();
    bool retryWaiting_ = false;
};
