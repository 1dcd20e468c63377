/*
 * Fetches the player's mailbox from the database, applies its messages to the saved data and
 * removes them from the server. GetMessages starts the read, its callback ProcessGetMessage parks
 * the answer in the shared Handoff, and Update picks it up on a later frame and runs Apply. Apply
 * checks the messages, carries them out, saves the list of applied fingerprints and only then asks
 * for the removals. That list is how a message whose removal failed is recognised at the next
 * fetch.
 */
#include "league/FirebaseMessageMng.h"

#include <charconv>
#include <limits>
#include <utility>

#include "core/GameContext.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalInventory.h"
#include "data/Persistence.h"
#include "data/Utf16.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "league/LeagueManager.h"
#include "league/PopupMessage.h"

namespace {

// True only when the whole text is a number that fits 32 bits: "12" passes, while "", "12a", "+5"
// and "3000000000" do not. After a false return out may still have changed, as "12a" leaves 12 in
// it.
bool ParseInt32(const std::string& text, std::int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The message's identity for "applied once": its title and its whole content.
std::string Fingerprint(const std::string& title, const std::string& raw) {
    // The content is part of the identity, so a new message under an old title counts as not yet
    // applied.
    return title + "\n" + raw;
}

// Returns false so that a check can set its reason and refuse in one statement; why may be null.
bool Reject(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

void FirebaseMessageMng::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

void FirebaseMessageMng::SetReference(platform::DatabaseReference reference) {
    std::lock_guard lock(mutex_);
    _Reference = std::move(reference);
}

// Returns a copy taken under the lock, so callers use the reference without holding the mutex
// while SetReference may be replacing it.
platform::DatabaseReference FirebaseMessageMng::Reference() const {
    std::lock_guard lock(mutex_);
    return _Reference;
}

void FirebaseMessageMng::GetMessages() {
    auto reference = Reference();
    if (!reference.IsValid()) {
        // However often a fetch is asked for before the reference arrives, only one retry waits.
        if (!retryWaiting_) {
            retryWaiting_ = true;
            StartRoutine(TryGetMessage());
        }
        return;
    }
    auto* context = GameContext::Instance();
    // Unlike a missing reference, a missing login or player id starts no retry: the caller has to
    // ask again later.
    if (!context || !context->Logined()) return;
    const std::string playerId = LeagueManager::PlayerId();
    if (playerId.empty()) return;
    // One answer at a time: a second fetch would bring the same messages again.
    if (h_->inFlight.exchange(true)) return;
    _GetMessage.clear();
    // The callback holds the Handoff and not this manager, so an answer that arrives after the
    // manager is destroyed still has valid state to write to.
    auto h = h_;
    reference.Child(playerId).GetValueAsync([h, playerId](platform::AsyncResult<platform::DataSnapshot> r) {
        ProcessGetMessage(h, std::move(r), playerId);
    });
}

engine::Routine FirebaseMessageMng::TryGetMessage() {
    co_await engine::Wait(kRetrySeconds);
    // Cleared before the call, because GetMessages has to be able to start the next wait if the
    // reference is still missing.
    retryWaiting_ = false;
    GetMessages();
}

void FirebaseMessageMng::ProcessGetMessage(const std::shared_ptr<Handoff>& h,
                                           platform::AsyncResult<platform::DataSnapshot> result,
                                           std::string playerId) {
    // A failed read, like an empty mailbox below, hands nothing to Update, so inFlight has to be
    // released here or no later fetch could start.
    if (result.IsFaulted()) {
        engine::Log::Error("Error Firebase Database Message: " + result.error);
        h->inFlight.store(false);
        return;
    }
    auto answer = std::make_unique<Answer>();
    answer->playerId = std::move(playerId);
    // An object gives one title per child. Any other value is treated as a single message under
    // the node's own key, which Apply then refuses because it is not an object. A node that does
    // not exist gives no titles.
    if (result.value.Exists())
        answer->titles = result.value.Value().is_object() ? result.value.ChildKeys()
                                                          : std::vector<std::string>{result.value.Key()};
    // Moved only now, since the titles above are read from it.
    answer->node = std::move(result.value);
    if (answer->titles.empty()) {
        h->inFlight.store(false);
        return;
    }
    {
        std::lock_guard lock(h->mutex);
        h->answer = std::move(answer);
    }
    // Set after the answer is stored. The release pairs with the acquire in Update, so a frame
    // that sees the flag also finds the answer. inFlight stays set until Update has finished with
    // it.
    h->ready.store(true, std::memory_order_release);
}

void FirebaseMessageMng::Update() {
    // The exchange clears the flag as it reads it, so one answer is picked up by one frame.
    if (!h_->ready.exchange(false, std::memory_order_acq_rel)) return;
    std::unique_ptr<Answer> answer;
    {
        // The lock covers only the hand-over; Apply, which saves and opens popups, runs without
        // it.
        std::lock_guard lock(h_->mutex);
        answer = std::move(h_->answer);
    }
    if (answer) Apply(*answer);
    // Released after Apply, so a fetch asked for while messages are being applied does not start.
    h_->inFlight.store(false);
}

// Decides, without changing anything, whether GetMessage may carry the message out. Types that
// change no data pass early, and the rest are checked against the saved record named by Key. On a
// refusal why receives the reason.
bool FirebaseMessageMng::Check(const UserMessage& message, const std::string& playerId, std::string* why) {
    // An empty ID is accepted as meant for whoever reads this mailbox.
    if (!message.ID.empty() && message.ID != playerId) return Reject(why, "addressed to another player");
    if (message.Type < 0 || message.Type > static_cast<std::int32_t>(LOCALDATA_TYPE::NONE))
        return Reject(why, "unknown type " + std::to_string(message.Type));
    const LOCALDATA_TYPE kind = message.Kind();
    if (kind == LOCALDATA_TYPE::NONE) return true;
    if (kind != LOCALDATA_TYPE::GOOD && kind != LOCALDATA_TYPE::TEXT) return true;  // documented: no change
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return Reject(why, "no saved data");
    LocalData* record = inventory->GetData(message.Key);
    if (!record) return Reject(why, "no saved-data key " + message.Key);
    if (kind == LOCALDATA_TYPE::TEXT) {
        if (!dynamic_cast<LocalData_TEXT*>(record)) return Reject(why, message.Key + " is not a text");
        if (message.Key == "USER_NAME") {
            // Counted in UTF-16 units, so an emoji outside the basic plane uses two of the 15.
            const auto units = Utf8ToUtf16(message.Value).size();
            if (units < 1 || units > 15) return Reject(why, "a team name of 1 to 15 characters");
        } else if (message.Key == "QuitTime" || message.Key == "League_StartTime") {
            if (!LeagueManager::ReadDateText(message.Value))
                return Reject(why, message.Key + " needs a date text");
        } else if (message.Value.size() > 768) {
            // Measured in bytes of UTF-8, unlike the team name: 768 bytes pass and 769 do not.
            return Reject(why, "a text too long");
        }
        return true;
    }
    std::int32_t amount = 0;
    if (!ParseInt32(message.Value, amount)) return Reject(why, "the value is not a whole number");
    if (amount < -kMaxAmount || amount > kMaxAmount) return Reject(why, "the amount is out of range");
    if (message.IsSet) {
        if (!dynamic_cast<LocalData_GOOD*>(record)) return Reject(why, message.Key + " is not a GOOD record");
        if (message.Key == "League_Grade" && (amount < 0 || amount >= LeagueManager::kGradeCount))
            return Reject(why, "a grade of 0 to 6");
        return true;
    }
    // Added up in 64 bits so that an overflow shows: 2147483647 held plus 1 gives 2147483648,
    // which is past the 32-bit maximum and refused.
    std::int64_t current = 0;
    if (auto* good = dynamic_cast<LocalData_GOOD*>(record))
        current = good->freeValue;
    else if (auto* card = dynamic_cast<LocalData_CARD*>(record))
        current = card->freeValue;
    else
        return true;  // other kinds ignore an add
    const std::int64_t after = current + amount;
    if (after > std::numeric_limits<std::int32_t>::max() || after < std::numeric_limits<std::int32_t>::min())
        return Reject(why, "the amount would overflow");
    return true;
}

// Carries out one message and expects Check to have passed it, since it does not validate the
// values again.
void FirebaseMessageMng::GetMessage(const UserMessage& message) {
    auto* inventory = LocalInventory::Instance();
    engine::Log::Info("Title : " + message.Title);
    engine::Log::Info("Text : " + message.Text);
    switch (message.Kind()) {
        case LOCALDATA_TYPE::GOOD: {
            std::int32_t value = 0;
            // The result can be ignored because Check has already refused a value that does not
            // parse.
            ParseInt32(message.Value, value);
            engine::Log::Info("Value : " + std::to_string(value));
            if (!inventory) break;
            if (message.IsSet)
                inventory->SetLocalData_GOOD(message.Key, value, true);
            else
                inventory->AddLocalData_GOOD(message.Key, value, true, false);
            break;
        }
        case LOCALDATA_TYPE::TEXT:
            engine::Log::Info("Value : " + message.Key);
            if (auto* text = inventory ? inventory->GetDataAs<LocalData_TEXT>(message.Key) : nullptr)
                text->EditValue(message.Value);
            break;
        case LOCALDATA_TYPE::NONE:
            engine::Log::Info("Message Type is None");
            break;
        default:
            break;
    }
    // Outside the switch, so a message that changes no data can still show its popup.
    if (message.ShowPopup) PopupMessage::Create(message, nullptr, true, true);
}

std::set<std::string> FirebaseMessageMng::LoadApplied() {
    std::set<std::string> applied;
    auto add = [&applied](const std::string& text) {
        // Parsing with exceptions off: an empty or damaged text gives a discarded value, which is
        // not an array and so adds nothing.
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_array())
            for (const auto& item : json)
                if (item.is_string()) applied.insert(item.get<std::string>());
    };
    if (auto* inventory = LocalInventory::Instance()) add(inventory->GetDataText(kAppliedKey));
    // Earlier versions kept them in a preference of the same name.
    add(PlayerPrefManager::GetStringForKey(kAppliedKey));
    return applied;
}

void FirebaseMessageMng::SaveApplied(const std::set<std::string>& applied) {
    auto* inventory = LocalInventory::Instance();
    auto* record = inventory ? inventory->GetDataAs<LocalData_TEXT>(kAppliedKey) : nullptr;
    // Without the record nothing is saved, and the list in the old preference is kept.
    if (!record) return;
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : applied) array.push_back(item);
    record->EditValue(array.dump());
    // One save for the list and whatever the messages changed: neither is on disk without the other.
    if (inventory->SaveInventory(true)) PlayerPrefManager::Remove(kAppliedKey);
}

void FirebaseMessageMng::Apply(const Answer& answer) {
    engine::Log::Info("MessageCount : " + std::to_string(answer.titles.size()));
    auto applied = LoadApplied();
    // (title, fingerprint) of the messages whose child can go: applied now or before.
    std::vector<std::pair<std::string, std::string>> done;
    _GetMessage.clear();
    for (const auto& title : answer.titles) {
        // Follows the same split as ProcessGetMessage: a child for each title, or the node itself
        // when it is not an object.
        const platform::DataSnapshot child =
            answer.node.Value().is_object() ? answer.node.Child(title) : answer.node;
        const std::string raw = child.GetRawJsonValue();
        const std::string print = Fingerprint(title, raw);
        if (applied.count(print)) {
            done.emplace_back(title, print);  // applied before; only its removal is missing
            continue;
        }
        UserMessage message;
        std::string why;
        // Tested in this order because FromJson needs an object and Check needs a filled message;
        // the first failure ends the chain.
        if (!child.Value().is_object() || !engine::json::FromJson(child.Value(), message, &why) ||
            !Check(message, answer.playerId, &why)) {
            engine::Log::Error("mailbox: the message \"" + title + "\" is left unapplied: " + why);
            // A refused message enters neither done nor applied, so it stays on the server and is
            // tried again at the next fetch.
            continue;
        }
        _GetMessage.push_back(message);
        done.emplace_back(title, print);
        applied.insert(print);
    }
    for (const auto& message : _GetMessage) GetMessage(message);
    // Has to come before the removals. If the app stops between the two, the next fetch finds the
    // messages marked and only removes them; removing first could lose a message whose effect was
    // not yet saved.
    SaveApplied(applied);
    DeleteMessages(answer.playerId, done);
}

void FirebaseMessageMng::DeleteMessages(const std::string& playerId,
                                        const std::vector<std::pair<std::string, std::string>>& done) {
    engine::Log::Info("message check 7");
    auto node = Reference().Child(playerId);
    for (const auto& [title, applied] : done) {
        // Only the messages read are removed: one written since stays for the next fetch.
        node.Child(title).RemoveValueAsync([print = applied](platform::AsyncResult<void> r) {
            if (r.IsFaulted()) {
                engine::Log::Warning("mailbox: a message could not be removed; it stays marked as applied");
                return;
            }
            // The inventory work is posted to the main thread instead of being done in the
            // database callback. Only the fingerprint is captured, so the manager need not be
            // alive by then.
            engine::MainThread::Post([print] {
                // Loaded afresh, since other messages may have been recorded while the removal was
                // under way.
                auto applied = LoadApplied();
                // With the child gone from the server the mark has done its work, and dropping it
                // keeps the list from growing. If it was not in the list, nothing is saved.
                if (applied.erase(print)) SaveApplied(applied);
            });
        });
    }
}
