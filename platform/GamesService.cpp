/*
 * Signs a player in to a games service over HTTP and JSON, then reads and commits saved games and
 * handles leaderboard scores; an in-memory counterpart does the same for tests. Calls become jobs
 * on a worker, and each job hands its result to the caller's callback. In the client, sign-in puts
 * a user and token into a state object shared with the jobs, and the later calls take the token
 * from there, so they fault until a sign-in has succeeded. A token store carries the token from
 * one sign-in to the next.
 */
#include "platform/GamesService.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/Codec.h"
#include "platform/Settings.h"
#include "platform/Worker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {
namespace {

using nlohmann::json;

// An absent field or one of another type reads as "", so an odd answer from the service yields
// blanks instead of a JSON exception.
std::string Text(const json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Like Text, but with 0 as the fallback. A fraction or a number in quotes is not an integer to the
// JSON library, so "rank": "5" reads as 0.
std::int64_t Int(const json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// Shared by the open, read and commit answers. Missing fields become "" or 0, so an empty object
// is acceptable input.
SavedGameMetadata ReadMeta(const json& j) {
    SavedGameMetadata m;
    m.name = Text(j, "name");
    m.revision = Int(j, "revision");
    m.playedTime = std::chrono::milliseconds(Int(j, "playedTimeMillis"));
    m.description = Text(j, "description");
    m.modifiedMillis = Int(j, "modifiedMillis");
    return m;
}

LeaderboardScore ReadScore(const json& j) {
    LeaderboardScore s;
    s.rank = Int(j, "rank");
    s.userId = Text(j, "userId");
    s.displayName = Text(j, "displayName");
    s.value = Int(j, "value");
    s.formattedValue = Text(j, "formattedValue");
    s.timeMillis = Int(j, "timeMillis");
    return s;
}

// Accepts 1 to 100 characters from the set a URL may carry unescaped. The lambda takes unsigned
// char because std::isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

}  // namespace

// --- token stores ---

FileTokenStore::FileTokenStore(std::string path) : path_(std::move(path)) {}

// A missing or unreadable file gives "", which sign-in takes to mean that nothing is stored.
// Whitespace is dropped wherever it stands, so a trailing newline in the file does not end up in
// the Authorization header.
std::string FileTokenStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return {};
    auto text = engine::ReadWholeFile(path_);
    if (!text) return {};
    std::string token = *text;
    token.erase(std::remove_if(token.begin(), token.end(), [](unsigned char c) { return std::isspace(c); }),
                token.end());
    return token;
}

// A failed write is logged and not returned: the current sign-in still succeeds, but a later Load
// will not find this token. The error from creating the folder is ignored here because the write
// that follows reports its own failure.
void FileTokenStore::Save(const std::string& token) {
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!engine::WriteFileAtomically(path_, token, &error)) engine::Log::Warning("games service: " + error);
}

// The error code overload keeps remove from throwing; a file that is already gone is not an error.
void FileTokenStore::Clear() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::string MemoryTokenStore::Load() {
    std::lock_guard lock(mutex_);
    return token_;
}

void MemoryTokenStore::Save(const std::string& token) {
    std::lock_guard lock(mutex_);
    token_ = token;
}

void MemoryTokenStore::Clear() {
    std::lock_guard lock(mutex_);
    token_.clear();
}

// --- GamesServiceClient ---

struct GamesServiceClient::State {
    // Held by shared_ptr and copied into each job, so a job never needs the client object itself
    // to reach the connection, the store or the session.
    State(Url url, HttpOptions options, std::shared_ptr<TokenStore> store)
        : http(std::move(url), std::move(options)), tokens(std::move(store)) {}

    // One call; a 200 answer's JSON object, else faulted with the status and the error text.
    AsyncResult<json> Call(const std::string& method, const std::string& target, const std::string& token,
                           const json* body, int* status = nullptr) {
        HttpRequest request;
        request.method = method;
        request.target = target;
        // An empty token sends no Authorization header, which is how the account creation call
        // goes out.
        if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
        if (body) {
            // The replace handler turns invalid UTF-8, for instance in a description or display
            // name, into U+FFFD; the default handler would throw.
            request.body = body->dump(-1, ' ', false, json::error_handler_t::replace);
            request.headers.emplace_back("Content-Type", "application/json");
        }
        auto answer = http.Send(request);
        // 0 means that no HTTP answer arrived. Callers rely on this to tell a network failure from
        // a refusal such as 401 or 404, since both come back faulted.
        if (status) *status = answer.IsCompleted() ? answer.value.status : 0;
        if (answer.IsFaulted()) return AsyncResult<json>::Fault(answer.error);
        // With exceptions turned off, bad JSON comes back as a discarded value. It is parsed
        // before the status test because error answers may carry their text in an "error" field.
        auto parsed = json::parse(answer.value.body, nullptr, false);
        // Only 200 counts as success, so even a 201 or 204 is faulted. A 404 whose body is
        // {"error":"no such save"} reads "HTTP 404: no such save"; without usable text it reads
        // "HTTP 404".
        if (answer.value.status != 200) {
            std::string text =
                !parsed.is_discarded() && parsed.is_object() ? Text(parsed, "error") : std::string();
            return AsyncResult<json>::Fault("HTTP " + std::to_string(answer.value.status) +
                                            (text.empty() ? "" : ": " + text));
        }
        if (parsed.is_discarded() || !parsed.is_object())
            return AsyncResult<json>::Fault("the games service answered something that is not a JSON object");
        return AsyncResult<json>::Done(std::move(parsed));
    }

    HttpClient http;
    std::shared_ptr<TokenStore> tokens;
    // Guards user and token, which jobs write while other threads read them. It is not recursive,
    // so it must not be held while a callback runs.
    mutable std::mutex mutex;
    std::optional<LocalUser> user;
    std::string token;
};

// A null store is replaced by one in memory, so jobs can use state->tokens without a check; the
// sign-in is then forgotten along with the client.
GamesServiceClient::GamesServiceClient(Url url, std::shared_ptr<TokenStore> tokens, HttpOptions options)
    : state_(std::make_shared<State>(std::move(url), std::move(options),
                                     tokens ? std::move(tokens) : std::make_shared<MemoryTokenStore>())),
      worker_(std::make_unique<Worker>()) {}

// The worker goes first, while the other members still exist. Jobs told that they are cancelled
// fault their callbacks without touching the network.
GamesServiceClient::~GamesServiceClient() {
    worker_.reset();
}

// Returns null when the address does not parse, with the reason in `error` if the caller passed
// one. The token is kept in the file games_token inside dataDir.
std::unique_ptr<GamesServiceClient> GamesServiceClient::FromSettings(const Settings& settings,
                                                                     const std::string& dataDir,
                                                                     std::string* error) {
    std::string why;
    auto url = Url::Parse(settings.GamesServiceUrl(), &why);
    if (!url) {
        if (error) *error = "games service address not usable: " + why;
        return nullptr;
    }
    HttpOptions options = settings.Http();
    auto tokens = std::make_shared<FileTokenStore>((std::filesystem::path(dataDir) / "games_token").string());
    return std::make_unique<GamesServiceClient>(std::move(*url), std::move(tokens), options);
}

// Tries the stored token first and creates an account only when allowed. Both routes end with an
// answer holding userId and displayName, from which the session is filled. `done` is called once
// on each route, on the worker.
void GamesServiceClient::SignIn(bool createIfNeeded, std::string displayName, Callback<LocalUser> done) {
    worker_->Post([state = state_, createIfNeeded, name = std::move(displayName),
                   done = std::move(done)](bool cancelled) {
        if (cancelled)
            return done(AsyncResult<LocalUser>::Fault("cancelled: the games service is shutting down"));
        std::string stored = state->tokens->Load();
        std::string token;
        // Placeholder only: it is replaced by the session answer or the account answer before its
        // value is read.
        AsyncResult<json> answer = AsyncResult<json>::Fault("no stored sign-in");
        if (!stored.empty()) {
            int status = 0;
            // The status decides what a failure means. With 401 and createIfNeeded set, token
            // stays empty and control falls through to account creation; with status 0 or 500 the
            // stored token is kept for a later try.
            answer = state->Call("POST", "/games/v1/session", stored, nullptr, &status);
            if (answer.IsCompleted()) token = stored;
            // Only a refusal of the token itself makes a new account; a network failure must not.
            else if (status != 401 || !createIfNeeded)
                return done(AsyncResult<LocalUser>::Fault(answer.error));
        }
        if (token.empty()) {
            // With createIfNeeded false, this is reached only when nothing was stored, because a
            // refused token has already returned above.
            if (!createIfNeeded) return done(AsyncResult<LocalUser>::Fault("no stored sign-in"));
            json body = json::object();
            if (!name.empty()) body["displayName"] = name;
            answer = state->Call("POST", "/games/v1/accounts", {}, &body);
            if (answer.IsFaulted()) return done(AsyncResult<LocalUser>::Fault(answer.error));
            token = Text(answer.value, "token");
            if (token.empty()) return done(AsyncResult<LocalUser>::Fault("the games service gave no token"));
            // Overwrites a refused token, if there was one. Without this the next sign-in would
            // find nothing usable and create yet another account.
            state->tokens->Save(token);
        }
        LocalUser user{Text(answer.value, "userId"), Text(answer.value, "displayName")};
        {
            // User and token change under one lock, so a reader never sees one without the other.
            // The lock ends before `done` runs, since the callback may call IsAuthenticated or
            // Token, which take the same mutex.
            std::lock_guard lock(state->mutex);
            state->user = user;
            state->token = token;
        }
        done(AsyncResult<LocalUser>::Done(user));
    });
}

void GamesServiceClient::SignInAsync(std::string displayName, Callback<LocalUser> done) {
    SignIn(true, std::move(displayName), std::move(done));
}

void GamesServiceClient::SilentSignInAsync(Callback<LocalUser> done) {
    SignIn(false, {}, std::move(done));
}

// Ends the session in memory only. The token store is left alone, so a later silent sign-in can
// resume the same account. A call that is already running keeps its own copy of the token.
void GamesServiceClient::SignOut() {
    std::lock_guard lock(state_->mutex);
    state_->user.reset();
    state_->token.clear();
}

bool GamesServiceClient::IsAuthenticated() const {
    std::lock_guard lock(state_->mutex);
    return state_->user.has_value();
}

std::optional<LocalUser> GamesServiceClient::User() const {
    std::lock_guard lock(state_->mutex);
    return state_->user;
}

std::string GamesServiceClient::Token() const {
    std::lock_guard lock(state_->mutex);
    return state_->token;
}

// Common path of the signed-in calls: takes the token, runs `work` with it on the worker and
// passes the result to `done`. Being a template defined here, it can only be instantiated for
// result types used in this source file, unless they are instantiated explicitly.
template <class T>
void GamesServiceClient::WithSession(Callback<T> done,
                                     std::function<AsyncResult<T>(const std::string& token)> work) {
    worker_->Post([state = state_, done = std::move(done), work = std::move(work)](bool cancelled) {
        if (cancelled) return done(AsyncResult<T>::Fault("cancelled: the games service is shutting down"));
        std::string token;
        {
            // The token is read when the job runs, not when it is posted, so a call queued behind
            // a sign-in can use its result, and one that runs after SignOut faults. The copy lets
            // the slow network call go on without the lock.
            std::lock_guard lock(state->mutex);
            token = state->token;
        }
        if (token.empty()) return done(AsyncResult<T>::Fault("not signed in"));
        done(work(token));
    });
}

void GamesServiceClient::OpenSavedGameAsync(std::string name, Callback<SavedGameMetadata> done) {
    // Refused before anything is queued: `done` runs on the calling thread, before this method
    // returns, and whether or not a player is signed in.
    if (!ValidName(name)) return done(AsyncResult<SavedGameMetadata>::Fault("saved game name is not valid"));
    auto state = state_;
    WithSession<SavedGameMetadata>(std::move(done), [state, name](const std::string& token) {
        auto r = state->Call("GET", "/games/v1/savedgames/" + UrlEncode(name), token, nullptr);
        if (r.IsFaulted()) return AsyncResult<SavedGameMetadata>::Fault(r.error);
        return AsyncResult<SavedGameMetadata>::Done(ReadMeta(r.value));
    });
}

// One answer carries both the metadata and the base64 content, so the bytes and the revision
// returned belong together.
void GamesServiceClient::ReadSavedGameAsync(std::string name, Callback<SavedGameData> done) {
    if (!ValidName(name)) return done(AsyncResult<SavedGameData>::Fault("saved game name is not valid"));
    auto state = state_;
    WithSession<SavedGameData>(std::move(done), [state, name](const std::string& token) {
        auto r = state->Call("GET", "/games/v1/savedgames/" + UrlEncode(name) + "/data", token, nullptr);
        if (r.IsFaulted()) return AsyncResult<SavedGameData>::Fault(r.error);
        auto bytes = Base64Decode(Text(r.value, "data"));
        if (!bytes) return AsyncResult<SavedGameData>::Fault("the saved game's data is not base64");
        return AsyncResult<SavedGameData>::Done(SavedGameData{ReadMeta(r.value), std::move(*bytes)});
    });
}

// `opened` must come from an earlier open, read or commit, because its revision tells the service
// which state the new data was based on. A conflict reported in a 200 answer is a completed result
// with `conflict` set, not a fault, so callers must look at `accepted` as well.
void GamesServiceClient::CommitSavedGameAsync(SavedGameMetadata opened, std::chrono::milliseconds playedTime,
                                              std::string description, std::string bytes,
                                              Callback<SavedGameCommit> done) {
    if (!ValidName(opened.name))
        return done(AsyncResult<SavedGameCommit>::Fault("saved game name is not valid"));
    auto state = state_;
    // Built before queuing, so the job owns all it sends. The bytes are base64 because a JSON
    // string cannot hold arbitrary binary data.
    json body = {{"baseRevision", opened.revision},
                 {"playedTimeMillis", static_cast<std::int64_t>(playedTime.count())},
                 {"description", description},
                 {"data", Base64Encode(bytes)}};
    WithSession<SavedGameCommit>(
        std::move(done), [state, name = opened.name, body = std::move(body)](const std::string& token) {
            auto r = state->Call("PUT", "/games/v1/savedgames/" + UrlEncode(name), token, &body);
            if (r.IsFaulted()) return AsyncResult<SavedGameCommit>::Fault(r.error);
            SavedGameCommit c;
            c.accepted = r.value.value("accepted", false);
            c.conflict = r.value.value("conflict", false);
            // An answer without "kept" gives metadata with blank text and zero numbers.
            c.kept = ReadMeta(r.value.value("kept", json::object()));
            return AsyncResult<SavedGameCommit>::Done(c);
        });
}

// The result is the entry the service names as "best", which need not be the score just sent. The
// id goes through UrlEncode and not ValidName, so characters such as '/' cannot change the route.
void GamesServiceClient::ReportScoreAsync(std::string leaderboardId, std::int64_t score,
                                          Callback<LeaderboardScore> done) {
    auto state = state_;
    WithSession<LeaderboardScore>(
        std::move(done), [state, id = std::move(leaderboardId), score](const std::string& token) {
            json body = {{"score", score}};
            auto r = state->Call("POST", "/games/v1/leaderboards/" + UrlEncode(id) + "/scores", token, &body);
            if (r.IsFaulted()) return AsyncResult<LeaderboardScore>::Fault(r.error);
            return AsyncResult<LeaderboardScore>::Done(ReadScore(r.value.value("best", json::object())));
        });
}

void GamesServiceClient::LoadTopScoresAsync(std::string leaderboardId, int count,
                                            Callback<std::vector<LeaderboardScore>> done) {
    auto state = state_;
    // Keeps the request between 1 and 100 entries: 0 or a negative count asks for 1, and 500 asks
    // for 100.
    count = std::clamp(count, 1, 100);
    WithSession<std::vector<LeaderboardScore>>(std::move(done), [state, id = std::move(leaderboardId),
                                                                 count](const std::string& token) {
        auto r = state->Call(
            "GET", "/games/v1/leaderboards/" + UrlEncode(id) + "/scores?maxResults=" + std::to_string(count),
            token, nullptr);
        if (r.IsFaulted()) return AsyncResult<std::vector<LeaderboardScore>>::Fault(r.error);
        std::vector<LeaderboardScore> scores;
        // A missing or malformed list gives an empty result, not a fault, and entries that are not
        // objects are skipped.
        if (auto list = r.value.find("scores"); list != r.value.end() && list->is_array()) {
            for (const auto& s : *list) {
                if (s.is_object()) scores.push_back(ReadScore(s));
            }
        }
        return AsyncResult<std::vector<LeaderboardScore>>::Done(std::move(scores));
    });
}

void GamesServiceClient::LoadPlayerScoreAsync(std::string leaderboardId,
                                              Callback<std::optional<LeaderboardScore>> done) {
    auto state = state_;
    WithSession<std::optional<LeaderboardScore>>(
        std::move(done), [state, id = std::move(leaderboardId)](const std::string& token) {
            int status = 0;
            auto r = state->Call("GET", "/games/v1/leaderboards/" + UrlEncode(id) + "/scores/me", token,
                                 nullptr, &status);
            // Having no score yet is a normal result, so 404 completes with nullopt. This has to
            // come before the fault test, because Call also faults a 404.
            if (status == 404) return AsyncResult<std::optional<LeaderboardScore>>::Done(std::nullopt);
            if (r.IsFaulted()) return AsyncResult<std::optional<LeaderboardScore>>::Fault(r.error);
            return AsyncResult<std::optional<LeaderboardScore>>::Done(ReadScore(r.value));
        });
}

// --- FakeGamesService ---

FakeGamesService::FakeGamesService(LocalUser user)
    : user_(std::move(user)), worker_(std::make_unique<Worker>()) {}

// Jobs here capture `this` itself, unlike the client's, so the worker must go while the maps, the
// mutex and the fault hook still exist.
FakeGamesService::~FakeGamesService() {
    worker_.reset();
}

// Runs one operation in a fixed order: cancellation, the test's fault hook, the sign-in check,
// then `work`. The hook is given the operation's name, such as "CommitSavedGame", and returns an
// error to inject or nothing. It runs on the worker, without the mutex held.
template <class T>
void FakeGamesService::Run(const std::string& operation, Callback<T> done,
                           std::function<AsyncResult<T>()> work) {
    worker_->Post([this, operation, done = std::move(done), work = std::move(work)](bool cancelled) {
        if (cancelled) return done(AsyncResult<T>::Fault("cancelled"));
        if (fault) {
            if (auto error = fault(operation)) return done(AsyncResult<T>::Fault(*error));
        }
        // The two sign-in operations are exempt, as otherwise nobody could ever sign in.
        // IsAuthenticated releases the mutex before work() takes it again.
        if (operation != "SignIn" && operation != "SilentSignIn" && !IsAuthenticated())
            return done(AsyncResult<T>::Fault("not signed in"));
        done(work());
    });
}

void FakeGamesService::SignInAsync(std::string, Callback<LocalUser> done) {
    Run<LocalUser>("SignIn", std::move(done), [this] {
        std::lock_guard lock(mutex_);
        signedIn_ = true;
        return AsyncResult<LocalUser>::Done(user_);
    });
}

// Succeeds without any earlier sign-in; a test that needs it to fail sets a fault for
// "SilentSignIn".
void FakeGamesService::SilentSignInAsync(Callback<LocalUser> done) {
    Run<LocalUser>("SilentSignIn", std::move(done), [this] {
        std::lock_guard lock(mutex_);
        signedIn_ = true;
        return AsyncResult<LocalUser>::Done(user_);
    });
}

void FakeGamesService::SignOut() {
    std::lock_guard lock(mutex_);
    signedIn_ = false;
}

bool FakeGamesService::IsAuthenticated() const {
    std::lock_guard lock(mutex_);
    return signedIn_;
}

std::optional<LocalUser> FakeGamesService::User() const {
    std::lock_guard lock(mutex_);
    if (!signedIn_) return std::nullopt;
    return user_;
}

std::string FakeGamesService::Token() const {
    return IsAuthenticated() ? "fake-token" : std::string();
}

void FakeGamesService::OpenSavedGameAsync(std::string name, Callback<SavedGameMetadata> done) {
    Run<SavedGameMetadata>("OpenSavedGame", std::move(done), [this, name] {
        std::lock_guard lock(mutex_);
        // Uses find and not operator[], so opening an unknown name stores nothing. The caller gets
        // default metadata with the name filled in, and its revision matches the one a first
        // commit will compare with.
        auto it = saves_.find(name);
        SavedGameMetadata m;
        m.name = name;
        return AsyncResult<SavedGameMetadata>::Done(it == saves_.end() ? m : it->second.metadata);
    });
}

void FakeGamesService::ReadSavedGameAsync(std::string name, Callback<SavedGameData> done) {
    Run<SavedGameData>("ReadSavedGame", std::move(done), [this, name] {
        std::lock_guard lock(mutex_);
        auto it = saves_.find(name);
        SavedGameData d;
        d.metadata.name = name;
        return AsyncResult<SavedGameData>::Done(it == saves_.end() ? d : it->second);
    });
}

void FakeGamesService::CommitSavedGameAsync(SavedGameMetadata opened, std::chrono::milliseconds playedTime,
                                            std::string description, std::string bytes,
                                            Callback<SavedGameCommit> done) {
    Run<SavedGameCommit>(
        "CommitSavedGame", std::move(done),
        [this, opened, playedTime, description = std::move(description), bytes = std::move(bytes)] {
            std::lock_guard lock(mutex_);
            // Creates the entry on a first commit. Its revision is then the default, the same as
            // OpenSavedGameAsync returned, so there is no conflict.
            auto& current = saves_[opened.name];
            current.metadata.name = opened.name;
            SavedGameCommit c;
            c.conflict = opened.revision != current.metadata.revision;
            // On a conflict the longer played time wins, and a tie goes to the new data. With
            // revision 3 and 60000 ms stored, a commit based on revision 2 with 90000 ms is
            // accepted and makes revision 4; with 30000 ms it is refused and revision 3 stays.
            c.accepted = !c.conflict || playedTime >= current.metadata.playedTime;
            if (c.accepted) {
                current.metadata.revision += 1;
                current.metadata.playedTime = playedTime;
                current.metadata.description = description;
                current.bytes = bytes;
            }
            // Taken after the update, so it holds the new revision when accepted and the stored
            // one when refused. Either way the caller can base its next commit on it.
            c.kept = current.metadata;
            return AsyncResult<SavedGameCommit>::Done(c);
        });
}

// Seeds a board directly on the calling thread, needing no sign-in. Order and rank do not matter
// here, because the methods that return scores sort and number them again.
void FakeGamesService::AddScore(const std::string& leaderboardId, LeaderboardScore score) {
    std::lock_guard lock(mutex_);
    boards_[leaderboardId].push_back(std::move(score));
}

void FakeGamesService::ReportScoreAsync(std::string leaderboardId, std::int64_t score,
                                        Callback<LeaderboardScore> done) {
    Run<LeaderboardScore>("ReportScore", std::move(done), [this, leaderboardId, score] {
        std::lock_guard lock(mutex_);
        auto& board = boards_[leaderboardId];
        auto mine = std::find_if(board.begin(), board.end(),
                                 [&](const LeaderboardScore& s) { return s.userId == user_.id; });
        // The player's first report adds an entry; later ones change it only when strictly higher,
        // so a lower score leaves the best in place.
        if (mine == board.end()) {
            board.push_back({0, user_.id, user_.displayName, score, std::to_string(score), 0});
            mine = board.end() - 1;
        } else if (score > mine->value) {
            mine->value = score;
            mine->formattedValue = std::to_string(score);
        }
        std::string id = user_.id;
        // Sorting moves the entries, so `mine` no longer marks the player's and the loop finds it
        // again by id. Equal values keep their order and get separate ranks: with A 50 and B 80 on
        // the board, a first report of 80 gives B rank 1, the player 2 and A 3.
        std::stable_sort(board.begin(), board.end(),
                         [](const auto& a, const auto& b) { return a.value > b.value; });
        LeaderboardScore best;
        for (std::size_t i = 0; i < board.size(); ++i) {
            board[i].rank = static_cast<std::int64_t>(i + 1);
            if (board[i].userId == id) best = board[i];
        }
        return AsyncResult<LeaderboardScore>::Done(best);
    });
}

void FakeGamesService::LoadTopScoresAsync(std::string leaderboardId, int count,
                                          Callback<std::vector<LeaderboardScore>> done) {
    Run<std::vector<LeaderboardScore>>("LoadTopScores", std::move(done), [this, leaderboardId, count] {
        std::lock_guard lock(mutex_);
        // A copy, so sorting, ranking and cutting leave the stored board as it was.
        auto board = boards_[leaderboardId];
        std::stable_sort(board.begin(), board.end(),
                         [](const auto& a, const auto& b) { return a.value > b.value; });
        for (std::size_t i = 0; i < board.size(); ++i) board[i].rank = static_cast<std::int64_t>(i + 1);
        // Ranks are set before the cut. A negative count returns the whole board and 0 returns
        // none, whereas the HTTP client clamps its count.
        if (count >= 0 && board.size() > static_cast<std::size_t>(count))
            board.resize(static_cast<std::size_t>(count));
        return AsyncResult<std::vector<LeaderboardScore>>::Done(board);
    });
}

void FakeGamesService::LoadPlayerScoreAsync(std::string leaderboardId,
                                            Callback<std::optional<LeaderboardScore>> done) {
    Run<std::optional<LeaderboardScore>>("LoadPlayerScore", std::move(done), [this, leaderboardId] {
        std::lock_guard lock(mutex_);
        // Ranks a sorted copy in the same way as LoadTopScoresAsync, so the player's rank agrees
        // with the list shown there.
        auto board = boards_[leaderboardId];
        std::stable_sort(board.begin(), board.end(),
                         [](const auto& a, const auto& b) { return a.value > b.value; });
        for (std::size_t i = 0; i < board.size(); ++i) {
            if (board[i].userId == user_.id) {
                board[i].rank = static_cast<std::int64_t>(i + 1);
                return AsyncResult<std::optional<LeaderboardScore>>::Done(board[i]);
            }
        }
        // No entry for the player completes with nullopt, matching what the HTTP client makes of a
        // 404.
        return AsyncResult<std::optional<LeaderboardScore>>::Done(std::nullopt);
    });
}

}  // namespace platform
