#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MatchKind.h"
#include "core/PostBoxInfo.h"
#include "engine/Singleton.h"

class ExchangeResult;
namespace platform {
struct LocalUser;
}

// The signed-in session: whether the player is signed in to the games service, the player id the
// client shows to the game server and to matchmaking, the type of the current match and a
// millisecond run clock that countdowns count against. It also runs the sign-in and sign-out and
// what a successful sign-in sets off (cloud load, daily-reset check, league record upload, the
// one-time naming of the player after the games-service account).
class GameContext : public engine::Singleton<GameContext> {
public:
    enum class AUTH_TYPE { AUTH_TYPE_USER = 0, AUTH_TYPE_GUEST = 1 };
    using Callback = std::function<void()>;
    using Json = nlohmann::json;

    static constexpr const char* kAnonymousPrefix = "Anm-";
    static constexpr const char* kSignedInPrefix = "AOS-";

    void Awake() override;
    // Advances the run clock by the frame's scaled delta time.
    void Update() override;

    // ---- sign-in
    // The title's start: reads the stored automatic sign-in wish, takes a fresh anonymous id,
    // then LoginInit.
    void InitOnAutoLogin();
    // Makes the games-service client ready; signs in when automatic sign-in is on.
    void LoginInit(Callback callback = {});
    // Turns automatic sign-in on, starts the authentication and calls `callback` at once, without
    // waiting for the outcome; `successCallback` runs on success, after the cloud load started.
    void SignIn(Callback callback = {}, Callback successCallback = {});
    void SetOnAutoLogin(bool value);
    void SignOut();

    // ---- properties
    bool OnAutoLogin() const { return _OnAutoLogin; }
    bool Logined() const { return _Logined; }
    // Changes at every sign-in and sign-out: an answer asked for under another value belongs to a
    // session that has ended.
    std::uint64_t Session() const { return _session; }
    // "Anm-" + a GUID until a sign-in succeeds, then "AOS-" + the games-service player id.
    const std::string& UID() const { return _UID; }
    void SetUID(std::string uid) { _UID = std::move(uid); }
    // Milliseconds of scaled frame time since the manager was made.
    std::int64_t ServerTime() const { return _serverTime; }
    void SetServerTime(std::int64_t value) {
        _serverTime = value;
        _serverTimeFraction = 0;
    }
    AUTH_TYPE AuthType() const { return _authType; }
    void SetAuthType(AUTH_TYPE value) { _authType = value; }
    const std::string& FId() const { return _fId; }
    void SetFId(std::string value) { _fId = std::move(value); }
    // Type of the current or last matchmaking.
    MatchKind MatchType() const { return _matchType; }
    void SetMatchType(MatchKind matchType) { _matchType = matchType; }
    std::int64_t ShopRefreshTime() const { return _shopRefreshTime; }
    void SetShopRefreshTime(std::int64_t value) { _shopRefreshTime = value; }
    // The web-API post box: empty unless SetPostBoxInfo fills it from an answer.
    const ::PostBoxInfo& PostBoxInfo() const { return _postBoxInfo; }
    void SetPostBoxInfo(const Json& node);
    const std::set<std::string>& UnusedNewCardSet() const { return _unusedNewCardSet; }

    // ---- cards gained and not yet used in a match
    void AddUnusedNewCard(const std::string& assetCode);
    bool IsUnusedNewCard(const std::string& assetCode) const;
    void RemoveUnusedNewCard(const std::string& assetCode);
    // Drops the cards of the match deck (GlobalData's match-success message) from the set.
    void UpdateUnusedNewCard();
    // Adds nothing: no reward marks a card as new.
    void AddUnusedNewCard(const std::vector<ExchangeResult>& results);
    bool IsUnusedNewCardOnLogin(const std::string& assetCode) const;

    // ---- hooks kept for their callers; they change nothing
    void SetApiInventory(const Json& node);
    void SetTeamInfo(const Json& node);
    void SetEquippedDeck(const Json& node);
    void SetLevelRewards();
    void SetUnusedNewCardOnLogin();

private:
    void OnAuthenticated(bool success, const platform::LocalUser& user, const Callback& successCallback);

    bool _OnAutoLogin = false;
    bool _Logined = false;
    std::uint64_t _session = 0;
    std::string _UID;
    std::int64_t _serverTime = 0;
    double _serverTimeFraction = 0;  // the part of a millisecond carried to the next frame
    MatchKind _matchType = MatchKind::NORMAL;
    std::set<std::string> _unusedNewCardSet;
    std::string _fId;
    AUTH_TYPE _authType = AUTH_TYPE::AUTH_TYPE_USER;
    ::PostBoxInfo _postBoxInfo;
    std::int64_t _shopRefreshTime = std::numeric_limits<std::int64_t>::max();
};
