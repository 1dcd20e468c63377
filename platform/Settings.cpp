/*
 * Builds the settings in layers, each overriding the one before: built-in defaults, then the JSON
 * file, then environment variables. Every value is held as text under its key, and the typed
 * getters parse it anew on each call. Trouble with the file does not stop loading; it is described
 * in `error`, and the remaining layers still apply.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Being listed here also lets a key be set from the environment when the file does not mention it,
// since ApplyEnvironment() looks only at keys that already have a value.
const char* const kDefaults[][2] = {
    {"backend_url", "http://127.0.0.1:7750"},
    {"database_url", "http://127.0.0.1:7750"},
    {"games_service_url", "http://127.0.0.1:7750"},
    {"matchmaking_endpoint", "http://127.0.0.1:7750"},
    {"matchmaking_region", "ap-northeast-1"},
    {"matchmaking_access_key_id", ""},
    {"matchmaking_secret_key", ""},
    {"matchmaking_session_token", ""},
    {"leaderboard_id", "trophies"},
    {"game_server_host", "127.0.0.1"},
    {"game_server_port", "7760"},
    {"http_connect_timeout_ms", "5000"},
    {"http_timeout_ms", "15000"},
    {"http_ca_file", ""},
    {"country_code", ""},
    {"open_urls_in_browser", "false"},
    {"ads_banner_unit", "local-banner"},
    {"ads_interstitial_unit", "local-interstitial"},
    {"ads_rewarded_unit", "local-rewarded"},
    {"ads_countdown_seconds", "5"},
    {"flurry_api_key", ""},
    {"adjust_app_token", ""},
    {"operator_token", ""},
};

const char* SystemEnvironment(const char* name) {
    return std::getenv(name);
}

}  // namespace

Settings::Settings() {
    for (const auto& [key, value] : kDefaults) values_[key] = value;
}

Settings Settings::Load(const std::string& path, std::string* error, const Environment& env) {
    Settings settings;
    // Cleared first, so that an empty text afterwards means the file gave no trouble.
    if (error) error->clear();
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error) *error = "settings file " + path + " could not be read; using defaults";
        } else {
            std::stringstream text;
            text << in.rdbuf();
            auto doc = nlohmann::json::parse(text.str(), nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                if (error) *error = "settings file " + path + " is not a JSON object; using defaults";
            } else {
                std::string bad;
                for (const auto& [key, value] : doc.items()) {
                    // Numbers and booleans are stored as their JSON text: 7760 becomes "7760",
                    // true becomes "true". Null, arrays and objects leave the earlier value in
                    // place, and only the first such key is reported. Keys without a default are
                    // taken as well.
                    if (value.is_string())
                        settings.values_[key] = value.get<std::string>();
                    else if (value.is_number_integer() || value.is_number_float() || value.is_boolean())
                        settings.values_[key] = value.dump();
                    else if (bad.empty())
                        bad = key;
                }
                // Set once the file has parsed as an object, even if some of its values were
                // ignored.
                settings.source_ = path;
                if (!bad.empty() && error)
                    *error = "settings file " + path + ": value of \"" + bad + "\" ignored";
            }
        }
    }
    // Must come after the file so that the environment wins, and it runs even when the file
    // failed.
    settings.ApplyEnvironment(env ? env : Environment(SystemEnvironment));
    return settings;
}

Settings Settings::FromCommandLine(int argc, const char* const* argv, const std::string& assetsDir,
                                   std::string* error, const Environment& env) {
    std::string path;
    // Starts after the program name. Other arguments are passed over, the last --config wins, and
    // one at the very end without a value is ignored.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--config" && i + 1 < argc)
            path = argv[++i];
        else if (arg.rfind("--config=", 0) == 0)
            path = std::string(arg.substr(9));
    }
    if (path.empty() && !assetsDir.empty()) {
        std::error_code ec;
        // For "/opt/game/assets" this is "/opt/game/config/diamond.json". If that file does not
        // exist, the path stays empty and Load() reports no error, unlike a missing file named on
        // the command line.
        auto candidate = std::filesystem::path(assetsDir).parent_path() / "config" / "diamond.json";
        if (std::filesystem::is_regular_file(candidate, ec)) path = candidate.string();
    }
    return Load(path, error, env);
}

void Settings::ApplyEnvironment(const Environment& env) {
    for (auto& [key, value] : values_) {
        // Only a null pointer means unset; a variable set to the empty string does replace the
        // value.
        if (const char* v = env(EnvironmentName(key).c_str())) value = v;
    }
}

// "http_timeout_ms" gives "DIAMOND_HTTP_TIMEOUT_MS". Characters other than letters and digits
// become "_", so "a.b" and "a-b" share one variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "DIAMOND_";
    for (char c : key)
        name.push_back(std::isalnum(static_cast<unsigned char>(c))
                           ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : '_');
    return name;
}

// Judges by the key's name alone, so a new secret setting needs a name that matches:
// "flurry_api_key" does by its ending, "operator_token" by containing "token".
bool Settings::IsSecret(std::string_view key) {
    std::string k(key);
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto endsWith = [&](std::string_view s) {
        // The length is compared first because the subtraction would wrap around for a key shorter
        // than the ending.
        return k.size() >= s.size() && k.compare(k.size() - s.size(), s.size(), s) == 0;
    };
    return k.find("secret") != std::string::npos || k.find("token") != std::string::npos ||
           k.find("password") != std::string::npos || endsWith("_key") || endsWith("_key_id") || k == "key";
}

// An unknown key and an empty value both give ""; Has() tells them apart.
std::string Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    std::string v = Get(key);
    int out = 0;
    // The whole text must be a number that fits an int: "15000" is accepted, while "", "15s", "
    // 15" and "5.0" give the fallback.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size() ? out : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    std::string v = Get(key);
    std::transform(v.begin(), v.end(), v.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    // Reached for an empty, missing or unrecognised value.
    return fallback;
}

bool Settings::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Applied after Load(), this overrides the environment too. It also adds keys that were not there
// before.
void Settings::Set(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

std::string Settings::RedactedDump() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // An empty secret is shown as empty, so the dump still tells whether it has been set.
        if (IsSecret(key))
            out[key] = value.empty() ? "" : "<set>";
        else
            out[key] = value;
    }
    return out.dump();
}

std::chrono::milliseconds Settings::HttpConnectTimeout() const {
    // Zero or a negative number becomes 1 ms. The 5000 here applies when the text is not a number;
    // a key left alone gets its value from kDefaults.
    return std::chrono::milliseconds(std::max(1, GetInt("http_connect_timeout_ms", 5000)));
}

HttpOptions Settings::Http() const {
    HttpOptions options;
    options.connectTimeout = HttpConnectTimeout();
    options.readTimeout = HttpTimeout();
    // Reading and writing share one setting; only connecting has its own.
    options.writeTimeout = HttpTimeout();
    options.caFile = Get("http_ca_file");
    return options;
}

std::chrono::milliseconds Settings::HttpTimeout() const {
    return std::chrono::milliseconds(std::max(1, GetInt("http_timeout_ms", 15000)));
}

}  // namespace platform
