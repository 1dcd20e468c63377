/*
 * Reads and writes a JSON tree addressed by paths, either over HTTP or in memory. A Database
 * passes its transport and any setup error to its references; a reference checks its own state and
 * the keys of a value, then calls Send, and the transport's JSON or fault comes back through the
 * callback. A bad address or key throws nothing: it stays in `error_` and is reported once an
 * operation is tried. The in-memory transport applies the same four methods to `tree_`, where
 * SetAt and EraseAt drop empty nodes.
 */
#include "platform/Database.h"

#include "platform/DatabasePath.h"
#include "platform/Settings.h"
#include "platform/Worker.h"

#include <charconv>

namespace platform {
namespace {

using Method = DatabaseTransport::Method;

// Null, {} and [] count as no value, while false, 0 and "" are real values and stay.
bool IsEmpty(const nlohmann::json& v) {
    return v.is_null() || ((v.is_object() || v.is_array()) && v.empty());
}

// Children are cleaned before they are tested, so a parent emptied by the cleaning goes as well:
// {"a":{"b":null},"c":1} becomes {"c":1}. The outermost value is never erased here; SetAt tests it
// afterwards.
void Normalize(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            Normalize(*it);
            if (IsEmpty(*it))
                it = value.erase(it);
            else
                ++it;
        }
    } else if (value.is_array()) {
        // Elements are cleaned but not erased, since erasing one would shift the indexes of those
        // after it.
        for (auto& e : value) Normalize(e);
    }
}


void SetAt(nlohmann::json& root, const std::vector<std::string>& path, nlohmann::json value);

// Returns true when `node` ends up empty, which tells the caller to erase it in turn. Removing a/b
// from {"a":{"b":1},"c":2} erases b, then the empty a, and stops at the root, which still holds c.
// A missing key returns false, so no ancestor is touched. `path` must have at least one segment.
bool EraseAt(nlohmann::json& node, const std::vector<std::string>& path, std::size_t index) {
    if (!node.is_object()) return false;
    auto it = node.find(path[index]);
    if (it == node.end()) return false;
    if (index + 1 == path.size() || EraseAt(*it, path, index + 1)) node.erase(it);
    return node.empty();
}

void SetAt(nlohmann::json& root, const std::vector<std::string>& path, nlohmann::json value) {
    // Cleaning comes before the test, so a value such as {"x":null} counts as empty and removes
    // the node.
    Normalize(value);
    if (IsEmpty(value)) {
        if (path.empty())
            root = nlohmann::json::object();
        else
            EraseAt(root, path, 0);
        return;
    }
    if (path.empty()) {
        root = std::move(value);
        return;
    }
    nlohmann::json* node = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // A scalar in the way gives place to an object: setting a/b to 1 in {"a":5} leaves
        // {"a":{"b":1}}. A missing step is created as null by operator[] and converted the same
        // way.
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[path[i]];
    }
    if (!node->is_object()) *node = nlohmann::json::object();
    (*node)[path.back()] = std::move(value);
}

const char* MethodName(Method m) {
    switch (m) {
        case Method::Get:
            return "GET";
        case Method::Put:
            return "PUT";
        case Method::Patch:
            return "PATCH";
        case Method::Delete:
            return "DELETE";
    }
    return "GET";
}

}  // namespace

// --- DataSnapshot ---

DataSnapshot::DataSnapshot(std::string key, nlohmann::json value)
    : key_(std::move(key)), value_(std::move(value)) {}

std::string DataSnapshot::GetRawJsonValue() const {
    // Invalid UTF-8 is replaced, because dump would otherwise throw on it.
    return Exists() ? value_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : std::string();
}

// A path that leads nowhere is no error. A missing node gives a null snapshot under the last
// segment's name; an invalid or empty path gives one under the text passed in.
DataSnapshot DataSnapshot::Child(const std::string& path) const {
    auto segments = SplitDatabasePath(path);
    if (!segments || segments->empty()) return DataSnapshot(path, nullptr);
    const nlohmann::json* node = FindDatabaseNode(value_, *segments);
    return DataSnapshot(segments->back(), node ? *node : nlohmann::json());
}

std::size_t DataSnapshot::ChildrenCount() const {
    return value_.is_object() || value_.is_array() ? value_.size() : 0;
}

std::vector<std::string> DataSnapshot::ChildKeys() const {
    std::vector<std::string> keys;
    if (value_.is_object()) {
        for (const auto& [key, v] : value_.items()) keys.push_back(key);
    } else if (value_.is_array()) {
        // Array children are named by their index, "0", "1" and so on, so callers can treat arrays
        // and objects alike.
        for (std::size_t i = 0; i < value_.size(); ++i) keys.push_back(std::to_string(i));
    }
    return keys;
}

// --- RestDatabaseTransport ---

RestDatabaseTransport::RestDatabaseTransport(Url url, std::string token, HttpOptions options)
    : http_(std::move(url), std::move(options)), token_(std::move(token)) {}

void RestDatabaseTransport::SetAuthToken(std::string token) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

void RestDatabaseTransport::Send(Method method, const std::vector<std::string>& path, std::string body,
                                 Callback done) {
    HttpRequest request;
    request.method = MethodName(method);
    std::string target;
    // Segments are encoded one at a time, so the separating slashes added here do not go through
    // UrlEncode.
    for (const auto& segment : path) target += "/" + UrlEncode(segment);
    target += "/.json";
    // "/.json" has six characters, so this removes the slash just before the dot.
    if (!path.empty()) target.erase(target.size() - 6, 1);  // "/a/b.json", and "/.json" for the root
    {
        std::lock_guard lock(mutex_);
        // The token is read for each request under the lock, so a change by SetAuthToken applies
        // from the next Send on and cannot be seen half-made.
        if (!token_.empty()) target += "?auth=" + UrlEncode(token_);
    }
    request.target = target;
    if (method == Method::Put || method == Method::Patch) {
        request.body = std::move(body);
        request.headers.emplace_back("Content-Type", "application/json");
    }
    http_.SendAsync(std::move(request), [done = std::move(done)](AsyncResult<HttpResponse> result) {
        if (result.IsFaulted()) {
            done(AsyncResult<nlohmann::json>::Fault(result.error));
            return;
        }
        const HttpResponse& response = result.value;
        // An empty body is read as null. Exceptions are off, so malformed text gives a discarded
        // value; that is judged only after the status, because an error page need not be JSON.
        auto json = nlohmann::json::parse(response.body.empty() ? std::string("null") : response.body,
                                          nullptr, false);
        if (response.status == 401 || response.status == 403) {
            done(AsyncResult<nlohmann::json>::Fault("Permission denied (HTTP " +
                                                    std::to_string(response.status) + ")"));
            return;
        }
        if (response.status != 200 && response.status != 204) {
            // The server's own "error" text is used only when the body is an object that holds it
            // as a string; any other body gets the fixed text.
            std::string text = !json.is_discarded() && json.is_object() && json.contains("error") &&
                                       json["error"].is_string()
                                   ? json["error"].get<std::string>()
                                   : std::string("no error text");
            done(AsyncResult<nlohmann::json>::Fault("HTTP " + std::to_string(response.status) + ": " + text));
            return;
        }
        // 204 means there is no content, so success is reported with null whatever the body held.
        if (response.status == 204) {
            done(AsyncResult<nlohmann::json>::Done(nullptr));
            return;
        }
        if (json.is_discarded()) {
            done(AsyncResult<nlohmann::json>::Fault("the database answered something that is not JSON"));
            return;
        }
        done(AsyncResult<nlohmann::json>::Done(std::move(json)));
    });
}

// --- MemoryDatabaseTransport ---

MemoryDatabaseTransport::MemoryDatabaseTransport() : worker_(std::make_unique<Worker>()) {}

// Defaulted here, where Worker.h is included, because destroying the worker needs its complete
// type.
MemoryDatabaseTransport::~MemoryDatabaseTransport() = default;

// Makes the next `count` calls fault with `error`. With a count of 2, two calls fail without
// touching the tree and the third works normally; a later FailNext replaces both text and count,
// and 0 ends the failures.
void MemoryDatabaseTransport::FailNext(std::string error, int count) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(error);
    failCount_ = count;
}

nlohmann::json MemoryDatabaseTransport::Tree() const {
    std::lock_guard lock(mutex_);
    return tree_;
}

void MemoryDatabaseTransport::SetTree(nlohmann::json tree) {
    std::lock_guard lock(mutex_);
    tree_ = std::move(tree);
    // Keeps the rule that SetAt also keeps: no object in the tree holds an empty child.
    Normalize(tree_);
}

int MemoryDatabaseTransport::CallCount() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void MemoryDatabaseTransport::Send(Method method, const std::vector<std::string>& path, std::string body,
                                   Callback done) {
    worker_->Post([this, method, path, body = std::move(body), done = std::move(done)](bool cancelled) {
        // A cancelled job still answers its caller, but is not counted and uses up no planned
        // failure.
        if (cancelled) {
            done(AsyncResult<nlohmann::json>::Fault("request cancelled: the database is shutting down"));
            return;
        }
        AsyncResult<nlohmann::json> result;
        {
            std::lock_guard lock(mutex_);
            ++calls_;
            if (failCount_ > 0) {
                --failCount_;
                result = AsyncResult<nlohmann::json>::Fault(failure_);
            } else {
                // Get and Delete come without a body, which becomes null here. Bad JSON gives a
                // discarded value, refused below before Put or Patch can store it.
                auto value = body.empty() ? nlohmann::json() : nlohmann::json::parse(body, nullptr, false);
                if (method == Method::Get) {
                    const nlohmann::json* node = FindDatabaseNode(tree_, path);
                    result = AsyncResult<nlohmann::json>::Done(node ? *node : nlohmann::json());
                } else if (method == Method::Delete) {
                    SetAt(tree_, path, nullptr);
                    result = AsyncResult<nlohmann::json>::Done(nullptr);
                } else if (value.is_discarded()) {
                    result = AsyncResult<nlohmann::json>::Fault("HTTP 400: body is not valid JSON");
                } else if (method == Method::Put) {
                    SetAt(tree_, path, value);
                    result = AsyncResult<nlohmann::json>::Done(value);
                } else {
                    // Each key is written on its own, so children that are not named survive.
                    // Patching p with {"x":null,"z":3} where p is {"x":1,"y":2} removes x and
                    // leaves {"y":2,"z":3}.
                    for (const auto& [key, child] : value.items()) {
                        auto relative = SplitDatabasePath(key);
                        std::vector<std::string> full = path;
                        if (relative) full.insert(full.end(), relative->begin(), relative->end());
                        SetAt(tree_, full, child);
                    }
                    result = AsyncResult<nlohmann::json>::Done(value);
                }
            }
        }
        // Called after the lock is released, so the callback may itself call Tree() or FailNext().
        done(std::move(result));
    });
}

// --- Database ---

Database::Database(const std::string& url, std::string token, HttpOptions options) {
    // On failure `transport_` stays null and Parse's reason is kept, so the constructor does not
    // throw and each reference made later carries the error.
    auto parsed = Url::Parse(url, &error_);
    if (!parsed) {
        error_ = "database address not usable: " + error_;
        return;
    }
    transport_ =
        std::make_shared<RestDatabaseTransport>(std::move(*parsed), std::move(token), std::move(options));
}

Database::Database(std::shared_ptr<DatabaseTransport> transport) : transport_(std::move(transport)) {
    if (!transport_) error_ = "no database transport";
}

Database Database::FromSettings(const Settings& settings, std::string token) {
    return Database(settings.DatabaseUrl(), std::move(token), settings.Http());
}

void Database::SetAuthToken(std::string token) {
    if (transport_) transport_->SetAuthToken(std::move(token));
}

// Works on an unusable database too: the reference then holds `error_` and refuses its operations
// with that text.
DatabaseReference Database::RootReference() const {
    return DatabaseReference(transport_, {}, error_);
}

DatabaseReference Database::Reference(const std::string& path) const {
    return RootReference().Child(path);
}

// --- DatabaseReference ---

DatabaseReference::DatabaseReference(std::shared_ptr<DatabaseTransport> transport,
                                     std::vector<std::string> path, std::string error)
    : transport_(std::move(transport)), path_(std::move(path)), error_(std::move(error)) {
    if (!transport_ && error_.empty()) error_ = "reference without a database";
}

DatabaseReference DatabaseReference::Child(const std::string& path) const {
    // The first error sticks, so a chain of Child calls reports the step that went wrong and not a
    // later one.
    if (!error_.empty()) return *this;
    auto segments = SplitDatabasePath(path);
    std::vector<std::string> full = path_;
    if (segments) full.insert(full.end(), segments->begin(), segments->end());
    std::string error;
    if (!segments || (segments->empty())) {
        error = "invalid database key \"" + path.substr(0, 64) +
                "\": keys must not be empty or contain . # $ [ ] or control characters";
    } else if (full.size() > kMaxDatabaseDepth) {
        error = "database path is too deep";
    }
    return DatabaseReference(transport_, std::move(full), std::move(error));
}

// The parent of the root is the root itself. An error is carried along, so going up does not
// repair an invalid reference.
DatabaseReference DatabaseReference::Parent() const {
    std::vector<std::string> up = path_;
    if (!up.empty()) up.pop_back();
    return DatabaseReference(transport_, std::move(up), error_);
}

DatabaseReference DatabaseReference::Root() const {
    return DatabaseReference(transport_, {}, error_);
}

std::string DatabaseReference::Path() const {
    return JoinDatabasePath(path_);
}

// Returns true when the operation must stop, after `done` has already been called. That call
// happens at once on the caller's own thread, before the operation returns, unlike an answer that
// comes through a transport.
bool DatabaseReference::RefuseIfInvalid(const DoneCallback& done) const {
    if (IsValid()) return false;
    done(AsyncResult<void>::Fault(error_));
    return true;
}

void DatabaseReference::GetValueAsync(SnapshotCallback done) const {
    if (!IsValid()) {
        done(AsyncResult<DataSnapshot>::Fault(error_));
        return;
    }
    transport_->Send(Method::Get, path_, {},
                     [key = Key(), done = std::move(done)](AsyncResult<nlohmann::json> r) {
                         if (r.IsFaulted())
                             done(AsyncResult<DataSnapshot>::Fault(r.error));
                         else
                             done(AsyncResult<DataSnapshot>::Done(DataSnapshot(key, std::move(r.value))));
                     });
}

// Shared end of the set, update and remove calls: it passes on success or fault and drops the JSON
// of the answer. Callers must run RefuseIfInvalid first, since `transport_` is used here without a
// test.
void DatabaseReference::Write(Method method, std::string body, DoneCallback done) const {
    transport_->Send(method, path_, std::move(body), [done = std::move(done)](AsyncResult<nlohmann::json> r) {
        if (r.IsFaulted())
            done(AsyncResult<void>::Fault(r.error));
        else
            done(AsyncResult<void>::Done());
    });
}

void DatabaseReference::SetRawJsonValueAsync(const std::string& json, DoneCallback done) const {
    // Checked before parsing, so an invalid reference reports its own error even when the JSON is
    // bad as well.
    if (RefuseIfInvalid(done)) return;
    auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) {
        done(AsyncResult<void>::Fault("the value is not valid JSON"));
        return;
    }
    SetValueAsync(value, std::move(done));
}

void DatabaseReference::SetValueAsync(const nlohmann::json& value, DoneCallback done) const {
    if (RefuseIfInvalid(done)) return;
    std::string bad;
    // Keys are checked before anything is sent, so a refused value leaves the stored data
    // unchanged.
    if (!HasOnlyValidKeys(value, &bad)) {
        done(AsyncResult<void>::Fault("invalid database key \"" + bad + "\" in the value"));
        return;
    }
    Write(Method::Put, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), std::move(done));
}

void DatabaseReference::UpdateChildrenAsync(const nlohmann::json& children, DoneCallback done) const {
    if (RefuseIfInvalid(done)) return;
    if (!children.is_object()) {
        done(AsyncResult<void>::Fault("an update needs an object of child paths to values"));
        return;
    }
    // Every entry is checked before the single Patch goes out, so one bad key refuses the whole
    // update and nothing is written.
    for (const auto& [key, value] : children.items()) {
        auto relative = SplitDatabasePath(key);
        std::string bad;
        // A key may be a path of several segments, and its depth is added to this reference's own:
        // under a path of 3 segments, a key of 2 counts as 5.
        if (!relative || relative->empty() || path_.size() + relative->size() > kMaxDatabaseDepth) {
            done(AsyncResult<void>::Fault("invalid database path \"" + key.substr(0, 64) +
                                          "\" in the update"));
            return;
        }
        if (!HasOnlyValidKeys(value, &bad)) {
            done(AsyncResult<void>::Fault("invalid database key \"" + bad + "\" in the update"));
            return;
        }
    }
    Write(Method::Patch, children.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
          std::move(done));
}

void DatabaseReference::RemoveValueAsync(DoneCallback done) const {
    if (RefuseIfInvalid(done)) return;
    // Delete needs no body, so an empty one is passed.
    Write(Method::Delete, {}, std::move(done));
}

}  // namespace platform
