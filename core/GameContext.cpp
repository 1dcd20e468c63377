/*
 * Keeps the run clock and carries a sign-in from the stored wish to its effects. InitOnAutoLogin
 * leads through LoginInit to SignIn, whose answer may come from another thread and is posted to
 * the main thread for OnAuthenticated. There the id, the flag and the session number change first,
 * and only then do the token, inventory, time and league steps run, since they may look at that
 * state. SignOut likewise updates its state before it calls the service and the hook.
 */
#include "core/GameContext.h"

#include <cmath>

#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/LeagueHooks.h"
#include "core/LocalTimeManager.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "data/ExchangeResult.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "match/net/SCMatchSucess.h"
#include "platform/GamesService.h"

void GameContext::Awake() {
    ClaimInstance();
}

void GameContext::Update() {
    // Whole milliseconds go on the clock; the rest is carried, so short frames do not lose time.
    double total = _serverTimeFraction + static_cast<double>(engine::Time::DeltaTime()) * 1000.0;
    // With 0.5 ms carried and a frame of 16.75 ms the total is 17.25: 17 goes on the clock and
    // 0.25 is carried.
    double whole = std::floor(total);
    _serverTime += static_cast<std::int64_t>(whole);
    _serverTimeFraction = total - whole;
}

// The wish must be read before LoginInit, which decides by it. The anonymous id stands until an
// answer arrives.
void GameContext::InitOnAutoLogin() {
    _OnAutoLogin = PlayerPrefManager::GetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN);
    _UID = std::string(kAnonymousPrefix) + engine::Guid::NewGuid();
    LoginInit();
}

void GameContext::LoginInit(Callback callback) {
    // The games-service client (with saved games) is made and ready for the sign-in.
    if (!PlatformServices::GamesService()) engine::Log::Error("GameContext.LoginInit: no games service");
    // With automatic sign-in off the callback is dropped without being called.
    if (_OnAutoLogin) SignIn(std::move(callback));
}

void GameContext::SignIn(Callback callback, Callback successCallback) {
    // Stored before the outcome is known, so a failed attempt leaves the wish on and the next
    // title start tries again.
    SetOnAutoLogin(true);
    auto games = PlatformServices::GamesService();
    // The answer may arrive after this object is gone; the posted task then finds no context and
    // does nothing.
    engine::Ref<GameContext> self(this);
    auto done = [self, successCallback](platform::AsyncResult<platform::LocalUser> result) {
        // The outcome is the main thread's business.
        engine::MainThread::Post([self, successCallback, result = std::move(result)] {
            if (auto* context = self.get())
                context->OnAuthenticated(result.IsCompleted(), result.value, successCallback);
        });
    };
    // A missing service is turned into a fault on the same path, so it too reaches OnAuthenticated
    // through the main-thread queue.
    if (games)
        games->SignInAsync("", done);
    else
        done(platform::AsyncResult<platform::LocalUser>::Fault("no games service"));
    if (callback) callback();
}

void GameContext::OnAuthenticated(bool success, const platform::LocalUser& user,
                                  const Callback& successCallback) {
    // A completed answer without a player id counts as a failure. The id and the session number
    // stay as they were.
    if (!success || user.id.empty()) {
        // Signed out with the anonymous id; the screens that need a sign-in check Logined.
        _Logined = false;
        return;
    }
    _UID = std::string(kSignedInPrefix) + user.id;
    _Logined = true;
    ++_session;
    // Comes before the signedIn hook, so database work started there already carries the player's
    // token.
    if (auto* firebase = FirebaseMng::Instance()) firebase->SyncAuthToken();
    auto* inventory = LocalInventory::Instance();
    if (inventory) inventory->LoadInventoryFromCloud();
    if (successCallback) successCallback();
    if (auto* time = LocalTimeManager::Instance()) time->Init();
    if (LeagueHooks::signedIn) LeagueHooks::signedIn();
    LogExtension::Log(user.displayName, "UserStoreName");

    // The first successful sign-in names the player after the games-service account, once.
    if (!inventory) return;
    auto* ticket = inventory->GetDataAs<LocalData_TICKET>("USER_NAME_FIRSTCHANGE");
    auto* name = inventory->GetDataAs<LocalData_TEXT>("USER_NAME");
    // An empty display name leaves the ticket unspent, so a later sign-in can still name the
    // player. Once the ticket is used up, later sign-ins leave the name alone.
    if (ticket && name && ticket->UseableTicket() && !user.displayName.empty()) {
        name->EditValue(user.displayName);
        ticket->UseTicket();
        // One save after both edits, so the new name and the spent ticket are stored together.
        inventory->SaveInventory(true);
    }
}

void GameContext::SetOnAutoLogin(bool value) {
    _OnAutoLogin = value;
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN, value);
}

void GameContext::SignOut() {
    _Logined = false;
    // Answers requested before this point carry the old number and can be told apart as belonging
    // to the ended session.
    ++_session;
    // Clears the stored wish too, or the next title start would sign the player in again.
    SetOnAutoLogin(false);
    if (auto games = PlatformServices::GamesService()) games->SignOut();
    if (LeagueHooks::signedOut) LeagueHooks::signedOut();
}

void GameContext::AddUnusedNewCard(const std::string& assetCode) {
    _unusedNewCardSet.insert(assetCode);
}

bool GameContext::IsUnusedNewCard(const std::string& assetCode) const {
    return _unusedNewCardSet.count(assetCode) > 0;
}

// Removing a code that is not in the set does nothing, so a deck may hold cards used before.
void GameContext::RemoveUnusedNewCard(const std::string& assetCode) {
    _unusedNewCardSet.erase(assetCode);
}

void GameContext::UpdateUnusedNewCard() {
    auto* data = GlobalData::Instance();
    // Without a match message the set stays as it is.
    if (!data || !data->MatchSuccess()) return;
    for (const auto& card : data->MatchSuccess()->MyTacticCardDeck) {
        // The names come from the server: one the tables don't know is skipped.
        if (auto row = LocalMetaDataManager::GetCard(card.Name)) RemoveUnusedNewCard(row->AssetCode);
    }
}

void GameContext::AddUnusedNewCard(const std::vector<ExchangeResult>& /*results*/) {}

bool GameContext::IsUnusedNewCardOnLogin(const std::string& /*assetCode*/) const {
    return false;
}

void GameContext::SetApiInventory(const Json& /*node*/) {}
void GameContext::SetTeamInfo(const Json& /*node*/) {}
void GameContext::SetEquippedDeck(const Json& /*node*/) {}
void GameContext::SetLevelRewards() {}
void GameContext::SetUnusedNewCardOnLogin() {}

void GameContext::SetPostBoxInfo(const Json& node) {
    _postBoxInfo.SetData(node);
}
