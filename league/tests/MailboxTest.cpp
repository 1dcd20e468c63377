/*
 * Checks the player's side of the mailbox: messages are fetched, applied to the saved inventory,
 * shown as popups where they ask for it, and then removed from the database. GetMessages only
 * starts a read; the answer is applied in a later frame and the removal follows, so tests
 * alternate short real-time waits with engine steps. Between applying and removal, a list of
 * applied marks in the inventory keeps a message from counting twice. One fixture works on an
 * in-memory database, the other on a local backend that enforces access rules.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/PlatformServices.h"
#include "core/tests/SessionFixture.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "league/FirebaseMessageMng.h"
#include "league/PopupMessage.h"
#include "league/UserMessage.h"
#include "league/tests/BackendSessionTest.h"
#include "platform/Database.h"
#include "server/backend/BackendServer.h"
#include "ui/PopupManager.h"

namespace {

using namespace std::chrono_literals;
using sessiontest::SessionTest;

// Goes through UserMessage and its JSON writer, so the node has the same form as a real message.
// The id is the mailbox that SetMessages fills and Left reads.
nlohmann::json Message(const std::string& title, LOCALDATA_TYPE type, bool isSet, const std::string& key,
                       const std::string& value, bool popup = false) {
    return nlohmann::json::parse(engine::json::Write(
        UserMessage("g-1234", title, "text of " + title, popup, type, isSet, key, value)));
}

class MailboxTest : public SessionTest {
public:
    void SetUp() override {
        ColdStart();
        PopupManager::Create();
        transport = std::make_shared<platform::MemoryDatabaseTransport>();
        platform::Database database(transport);
        FirebaseMessageMng::Instance()->Init(database.Reference("Messages"));
        GameContext::Instance()->SignIn();
        ASSERT_TRUE(StepsUntil([] { return GameContext::Instance()->Logined(); }));
        // Drops work still queued for the main thread after sign-in, so that it cannot run in the
        // middle of a test's first frames.
        engine::MainThread::Clear();
    }
    void SetMessages(nlohmann::json messages) {
        // Replaces the whole tree, so messages from an earlier call are gone as well.
        transport->SetTree({{"Messages", {{"g-1234", std::move(messages)}}}});
    }
    nlohmann::json Left() {
        auto tree = transport->Tree();
        // Null means the mailbox node no longer exists, which is how tests see that the last
        // message was removed.
        return tree.contains("Messages") && tree["Messages"].contains("g-1234") ? tree["Messages"]["g-1234"]
                                                                                : nlohmann::json();
    }
    // Fetches and runs frames until the batch is applied and the removals have answered.
    void Fetch(int times = 1) {
        // The calls follow each other with no frame in between, so no answer can be applied before
        // the last one. With 0 nothing new is asked and the function only waits for what is
        // already running.
        for (int i = 0; i < times; ++i) FirebaseMessageMng::Instance()->GetMessages();
        auto deadline = std::chrono::steady_clock::now() + 20s;  // generous: the suite runs loaded
        while (FirebaseMessageMng::Instance()->FetchInFlight() &&
               std::chrono::steady_clock::now() < deadline) {
            // The sleep gives the transport time to answer, and the step then handles that answer.
            // A step of 0.0 seconds runs a frame without moving game time, so retry timers do not
            // advance here.
            std::this_thread::sleep_for(1ms);
            engine.Step(1, 0.0);
        }
        // FetchInFlight can already be false while a removal is still on its way, so a short extra
        // wait and two frames let its answer arrive.
        std::this_thread::sleep_for(50ms);
        engine.Step(2, 0.0);
    }
    LocalData_GOOD* Good(const std::string& key) {
        return LocalInventory::Instance()->GetDataAs<LocalData_GOOD>(key);
    }
    std::shared_ptr<platform::MemoryDatabaseTransport> transport;
};

TEST_F(MailboxTest, EachKindOfMessageChangesTheSavedDataAndOnlyBrokenOnesStay) {
    auto* inventory = LocalInventory::Instance();
    inventory->AddLocalData_GOOD("COIN", 70, false);  // paid coins stay when the free amount is set
    // The amounts are noted first and compared as differences, so the test does not depend on what
    // a new player starts with.
    const int gems = Good("GEM")->freeValue;
    const int coinsPaid = Good("COIN")->paidValue;
    // The first six messages can be applied, the last six each break a different rule. Among them,
    // 2147483647 would overflow the gem count once the other gift is added, and 9 is above the
    // highest grade, 6.
    SetMessages({
        {"gift", Message("gift", LOCALDATA_TYPE::GOOD, false, "GEM", "100", true)},
        {"gift2", Message("gift2", LOCALDATA_TYPE::GOOD, false, "GEM", "5")},
        {"reset", Message("reset", LOCALDATA_TYPE::GOOD, true, "COIN", "0")},
        {"name", Message("name", LOCALDATA_TYPE::TEXT, false, "USER_NAME", "Seoul Bears", true)},
        {"none", Message("none", LOCALDATA_TYPE::NONE, false, "", "", true)},
        {"card", Message("card", LOCALDATA_TYPE::CARD, false, "DECK_00", "3")},
        {"unknown key", Message("unknown key", LOCALDATA_TYPE::GOOD, false, "NO_SUCH_KEY", "1")},
        {"not a number", Message("not a number", LOCALDATA_TYPE::GOOD, false, "GEM", "lots")},
        {"too much", Message("too much", LOCALDATA_TYPE::GOOD, false, "GEM", "2147483647")},
        {"set on text", Message("set on text", LOCALDATA_TYPE::GOOD, true, "USER_NAME", "1")},
        {"bad grade", Message("bad grade", LOCALDATA_TYPE::GOOD, true, "League_Grade", "9")},
        {"not a message", "just text"},
    });
    Fetch();
    // 100 and 5 are added; "lots" and the oversized amount change nothing, not even in part.
    EXPECT_EQ(Good("GEM")->freeValue, gems + 105);
    EXPECT_EQ(Good("COIN")->freeValue, 0);
    EXPECT_EQ(Good("COIN")->paidValue, coinsPaid);
    EXPECT_EQ(inventory->GetDataText("USER_NAME"), "Seoul Bears");
    EXPECT_NE(inventory->GetDataInt("League_Grade"), 9);
    // Three of the applied messages ask for a popup. "none" changes no data but is still shown,
    // and then removed like the others.
    EXPECT_EQ(PopupManager::Instance()->Count(), 3);  // gift, name, none: in batch order, the last on top

    std::vector<std::string> left;
    const auto node = Left();
    for (auto it = node.begin(); it != node.end(); ++it) left.push_back(it.key());
    // JSON objects iterate in key order, so the expected names are sorted alphabetically and not
    // in the order they were written.
    EXPECT_EQ(left, (std::vector<std::string>{"bad grade", "not a message", "not a number", "set on text",
                                              "too much", "unknown key"}));
}

TEST_F(MailboxTest, APopupShowsTheItemOfItsKey) {
    struct Case {
        const char* key;
        bool isSet;
        const char* sprite;  // "" hidden
        int w, h;
        const char* value;
    };
    // An amount to be added is shown with a plus sign, a value to be set is shown bare. The first
    // two keys have an icon with its own size; USER_NAME has none and shows a label instead.
    const Case cases[] = {
        {"COIN", false, "AP_1", 86, 54, "+500"},
        {"GEM", true, "icon_cash", 64, 64, "0"},
        {"USER_NAME", false, "", 0, 0, "+Kim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The expected text carries the sign but the message does not, so "+500" is stored as
        // "500" while the set value "0" is used whole.
        const std::string value = std::string(c.value).substr(c.isSet ? 0 : 1);
        auto* popup = PopupMessage::Create(
            UserMessage("g-1234", "T", "Body", true,
                        c.key == std::string("USER_NAME") ? LOCALDATA_TYPE::TEXT : LOCALDATA_TYPE::GOOD,
                        c.isSet, c.key, value));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->_Title->Text(), "T");
        EXPECT_EQ(popup->_Message->Text(), "Body");
        EXPECT_EQ(popup->_Value->Text(), c.value);
        auto* image = popup->_ItemImage.get();
        // An empty sprite name in the table means that the image object must be inactive.
        EXPECT_EQ(image->gameObject()->ActiveSelf(), *c.sprite != '\0');
        if (*c.sprite) {
            EXPECT_EQ(image->SpriteName(), c.sprite);
            EXPECT_EQ(image->Width(), c.w);
            EXPECT_EQ(image->Height(), c.h);
        } else {
            EXPECT_EQ(popup->_ItemKey->Text(), "Team Name");
        }
        popup->OnBackBtnClick();
        // One frame after closing lets the popup go before the next case creates its own.
        engine.Step(1, 0.0);
    }
}

TEST_F(MailboxTest, AMessageIsAppliedOnceAndAnEmptyNodeChangesNothing) {
    const int gems = Good("GEM")->freeValue;
    SetMessages({{"gift", Message("gift", LOCALDATA_TYPE::GOOD, false, "GEM", "100")}});
    Fetch(2);  // the home page opened twice before the answer
    // Both requests came before any answer, yet the gain is 100 and not 200.
    EXPECT_EQ(Good("GEM")->freeValue, gems + 100);
    EXPECT_TRUE(Left().is_null());

    const int calls = transport->CallCount();
    Fetch();  // nothing waits now: one read, no removal
    // The count covers reads and removals alike, so a difference of 1 proves that no removal was
    // sent for an empty node.
    EXPECT_EQ(transport->CallCount() - calls, 1);
    EXPECT_EQ(Good("GEM")->freeValue, gems + 100);
}

// The applied marks are written in the same save as the gift. As a preference they reached disk only
// at a pause, so a stop before the message's removal applied it again.
TEST_F(MailboxTest, AGiftWhoseRemovalFailedIsNotAppliedAgainAfterAStop) {
    const int gems = Good("GEM")->freeValue;
    SetMessages({{"gift", Message("gift", LOCALDATA_TYPE::GOOD, false, "GEM", "100")}});
    const int calls = transport->CallCount();
    FirebaseMessageMng::Instance()->GetMessages();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Waits without stepping the engine until the read has reached the transport. Its answer is
    // therefore not applied yet, and the failure armed next hits the removal and not the read.
    while (transport->CallCount() == calls && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    transport->FailNext("offline");  // the removal, sent once the answer is applied
    // Only runs frames for the fetch already started; another request here could use up the armed
    // failure in place of the removal.
    Fetch(0);
    EXPECT_EQ(Good("GEM")->freeValue, gems + 100);
    EXPECT_FALSE(Left().is_null());
    // Loads the record from storage and not from the inventory in memory, which shows that the
    // mark was really saved.
    auto saved = LocalDataIOManager::Load(FirebaseMessageMng::kAppliedKey);
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->ToJson()["value"].get<std::string>().find("gift"), std::string::npos);

    // Switching the preferences to memory discards what they held, so only the saved inventory can
    // still know about the gift.
    engine::Prefs::UseMemory();  // a stop before the preferences reached disk
    Fetch();
    // The message is read again, recognised by its mark and removed without being applied.
    EXPECT_EQ(Good("GEM")->freeValue, gems + 100);
    EXPECT_TRUE(Left().is_null());
    // Once the message is gone its mark is dropped too, so the list does not grow with every gift.
    EXPECT_EQ(LocalInventory::Instance()->GetDataText(FirebaseMessageMng::kAppliedKey), "[]");
}

// Before the database has opened, fetches wait for it in one 2-second retry at a time.
TEST_F(MailboxTest, WithoutTheNodeYetOneRetryReadsTwoSecondsLater) {
    SetMessages({{"gift", Message("gift", LOCALDATA_TYPE::GOOD, false, "GEM", "1")}});
    auto* mailbox = FirebaseMessageMng::Instance();
    // An empty reference plays the part of a database that is not open yet; the three fetches that
    // follow have to share one retry.
    mailbox->Init(platform::DatabaseReference());
    for (int i = 0; i < 3; ++i) mailbox->GetMessages();
    // 0.125 is exact in binary, so fifteen steps make exactly 1.875 s and the sixteenth lands on
    // 2.0 s without rounding drift.
    engine.Step(15, 0.125);  // 1.875 s
    platform::Database database(transport);
    mailbox->Init(database.Reference("Messages"));
    const int calls = transport->CallCount();
    // Handing over the node does not start a read by itself; only the waiting retry does.
    EXPECT_FALSE(mailbox->FetchInFlight());
    engine.Step(1, 0.125);  // 2.0 s: the one waiting retry reads
    EXPECT_TRUE(mailbox->FetchInFlight());
    // Two more seconds pass, long enough for a second or third retry to fire and raise the call
    // count if the fetches had each queued one.
    engine.Step(16, 0.125);
    std::this_thread::sleep_for(50ms);
    Fetch(0);
    EXPECT_EQ(transport->CallCount() - calls, 2);  // one read, one removal
}

}  // namespace

namespace {

// The mailbox against the local backend: the operator writes, the signed-in player reads his own
// node and removes what he applied, as the backend's access rules allow.
class MailboxBackendTest : public leaguetest::BackendSessionTest {};

TEST_F(MailboxBackendTest, AnOperatorsGiftArrivesOnceAndLeavesTheNode) {
    auto games = PlatformServices::GamesService();
    // The backend's rules go by the signed-in player, so the mailbox has to carry his real id and
    // not a made-up one.
    const std::string id = games->User()->id;
    // Written directly into the server's tree, past the access rules, in the operator's place.
    ASSERT_TRUE(services->Database().Set(
        {"Messages", id, "gift"},
        nlohmann::json::parse(engine::json::Write(
            UserMessage(id, "gift", "for you", false, LOCALDATA_TYPE::GOOD, false, "GEM", "100")))));
    // A player may not write mailboxes himself.
    platform::Database asPlayer(services->BaseUrl(), games->Token());
    std::promise<bool> refused;
    asPlayer.Reference("Messages/" + id + "/forged")
        .SetRawJsonValueAsync(R"({"Type":0,"Key":"GEM","Value":"9999"})",
                              [&](platform::AsyncResult<void> r) { refused.set_value(r.IsFaulted()); });
    // The callback fills the promise, and get() blocks until it has. This also keeps the promise,
    // captured by reference, alive until the answer is in.
    EXPECT_TRUE(refused.get_future().get());

    auto* gem = LocalInventory::Instance()->GetDataAs<LocalData_GOOD>("GEM");
    const int before = gem->freeValue;
    // The mailbox uses the same player credential that was just refused a write, so reading and
    // removing have to be allowed to it separately.
    FirebaseMessageMng::Instance()->Init(asPlayer.Reference("Messages"));
    FirebaseMessageMng::Instance()->GetMessages();
    auto deadline = std::chrono::steady_clock::now() + 20s;  // generous: the suite runs loaded
    // Waits for both ends: the fetch has to finish on the client, and the node has to stop being
    // an object on the server. Leaving after the first alone could check before the removal
    // arrived.
    while (std::chrono::steady_clock::now() < deadline &&
           (FirebaseMessageMng::Instance()->FetchInFlight() ||
            services->Database().Get({"Messages", id}).is_object())) {
        std::this_thread::sleep_for(1ms);
        engine.Step(1, 0.0);
    }
    EXPECT_EQ(gem->freeValue, before + 100);
    EXPECT_TRUE(services->Database().Get({"Messages", id}).is_null());
}

}  // namespace
