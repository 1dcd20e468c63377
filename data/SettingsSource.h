#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The client's settings as text values by key: the JSON object in the config file, each value
// overridable by the environment variable DIAMOND_ plus the key in upper case
// (matchmaking_secret_key -> DIAMOND_MATCHMAKING_SECRET_KEY). The file and the names are the ones
// the service adapters read. Values are never logged here.
class SettingsSource {
public:
    // Reads one environment variable; nullptr when unset.
    using Environment = std::function<const char*(const char*)>;

    // No file; the process environment, or `env` when given.
    explicit SettingsSource(Environment env = {});
    // The file at `path` (none when empty) over the environment. A missing or broken file gives no
    // values from it and says why in `error`.
    static SettingsSource Load(const std::string& path, std::string* error = nullptr, Environment env = {});

    // The environment's value, else the file's, else nothing.
    std::optional<std::string> Get(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    static std::string EnvironmentName(std::string_view key);

private:
    Environment env_;
    std::map<std::string, std::string, std::less<>> values_;
};
