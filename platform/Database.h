#pragma once

#include "platform/AsyncResult.h"
#include "platform/Http.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Settings;
class Worker;

// A node's value as read once: its key, whether it exists, and its JSON value (null when absent).
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, nlohmann::json value);

    const std::string& Key() const { return key_; }
    bool Exists() const { return !value_.is_null(); }
    const nlohmann::json& Value() const { return value_; }
    // The value as compact JSON text; "" when the node does not exist.
    std::string GetRawJsonValue() const;
    // A child by key or relative path ("a/b"); an absent child has a null value.
    DataSnapshot Child(const std::string& path) const;
    bool HasChild(const std::string& path) const { return Child(path).Exists(); }
    bool HasChildren() const { return ChildrenCount() > 0; }
    std::size_t ChildrenCount() const;
    // Keys of the children in order (object members; array indexes as text).
    std::vector<std::string> ChildKeys() const;

private:
    std::string key_;
    nlohmann::json value_;
};

// How a database's calls travel. The REST transport speaks the hosted database's protocol; tests
// may use MemoryDatabaseTransport. Completions come on a worker thread.
class DatabaseTransport {
public:
    enum class Method { Get, Put, Patch, Delete };
    using Callback = std::function<void(AsyncResult<nlohmann::json>)>;

    virtual ~DatabaseTransport() = default;
    // `path` is already checked. `body` is JSON text for Put and Patch. The result holds the JSON
    // value answered (the node for Get).
    virtual void Send(Method method, const std::vector<std::string>& path, std::string body,
                      Callback done) = 0;
    virtual void SetAuthToken(std::string token) { (void)token; }
};

// `GET/PUT/PATCH/DELETE <url>/<path>.json?auth=<token>`. An answer other than 200 is faulted
// with the database's error text; 401 and 403 read "Permission denied".
class RestDatabaseTransport : public DatabaseTransport {
public:
    RestDatabaseTransport(Url url, std::string token, HttpOptions options = {});
    void Send(Method method, const std::vector<std::string>& path, std::string body, Callback done) override;
    void SetAuthToken(std::string token) override;

private:
    HttpClient http_;
    std::mutex mutex_;
    std::string token_;
};

// An in-memory tree with the same rules for null and empty values, completing on a worker
// thread; calls can be made to fail. For tests of the game code.
class MemoryDatabaseTransport : public DatabaseTransport {
public:
    MemoryDatabaseTransport();
    ~MemoryDatabaseTransport() override;
    void Send(Method method, const std::vector<std::string>& path, std::string body, Callback done) override;

    // The next `count` calls fault with `error`.
    void FailNext(std::string error, int count = 1);
    nlohmann::json Tree() const;
    void SetTree(nlohmann::json tree);
    int CallCount() const;

private:
    mutable std::mutex mutex_;
    nlohmann::json tree_ = nlohmann::json::object();
    std::string failure_;
    int failCount_ = 0;
    int calls_ = 0;
    std::unique_ptr<Worker> worker_;
};

class DatabaseReference;

// The realtime database. `Database(url, token)` speaks its REST protocol, so the same adapter
// reaches the local backend or a hosted database by its settings.
class Database {
public:
    Database(const std::string& url, std::string token = {}, HttpOptions options = {});
    explicit Database(std::shared_ptr<DatabaseTransport> transport);
    // "database_url" and the HTTP time-outs from the settings.
    static Database FromSettings(const Settings& settings, std::string token = {});

    // False when the address could not be used; every call then faults with Error().
    bool IsValid() const { return transport_ != nullptr; }
    const std::string& Error() const { return error_; }
    void SetAuthToken(std::string token);

    DatabaseReference RootReference() const;
    // A reference to "a/b/c"; a bad segment gives an invalid reference (its calls fault at once).
    DatabaseReference Reference(const std::string& path) const;

private:
    std::shared_ptr<DatabaseTransport> transport_;
    std::string error_;
};

// A node's address. Cheap to copy; calls complete on a worker thread with a completed or
// faulted result, and never touch game state. A call refused before sending (a bad key, a value
// that is not JSON) completes faulted at once, on the calling thread.
class DatabaseReference {
public:
    using SnapshotCallback = std::function<void(AsyncResult<DataSnapshot>)>;
    using DoneCallback = std::function<void(AsyncResult<void>)>;

    DatabaseReference() = default;

    DatabaseReference Child(const std::string& path) const;
    DatabaseReference Parent() const;
    DatabaseReference Root() const;
    // The last segment; "" at the root.
    std::string Key() const { return path_.empty() ? std::string() : path_.back(); }
    std::string Path() const;
    bool IsValid() const { return transport_ && error_.empty(); }
    const std::string& Error() const { return error_; }

    void GetValueAsync(SnapshotCallback done) const;
    // Replaces the node with the JSON text (refused before sending when it is not JSON).
    void SetRawJsonValueAsync(const std::string& json, DoneCallback done) const;
    void SetValueAsync(const nlohmann::json& value, DoneCallback done) const;
    // Writes several children at once: an object of relative paths to values (null removes).
    void UpdateChildrenAsync(const nlohmann::json& children, DoneCallback done) const;
    void RemoveValueAsync(DoneCallback done) const;

private:
    friend class Database;
    DatabaseReference(std::shared_ptr<DatabaseTransport> transport, std::vector<std::string> path,
                      std::string error);
    bool RefuseIfInvalid(const DoneCallback& done) const;
    void Write(DatabaseTransport::Method method, std::string body, DoneCallback done) const;

    std::shared_ptr<DatabaseTransport> transport_;
    std::vector<std::string> path_;
    std::string error_;
};

}  // namespace platform
