/*
 * Resolves text settings by key, asking the environment on each Get before the stored values. Load
 * fills those values from one JSON object, and Set replaces them later. A value given to Set still
 * loses to a matching environment variable.
 */
#include "data/SettingsSource.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Json.h"

SettingsSource::SettingsSource(Environment env) : env_(std::move(env)) {
    // Get calls env_ unconditionally, and calling an empty std::function throws.
    if (!env_) env_ = [](const char* name) -> const char* { return std::getenv(name); };
}

SettingsSource SettingsSource::Load(const std::string& path, std::string* error, Environment env) {
    SettingsSource out(std::move(env));
    if (error) error->clear();
    if (path.empty()) return out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "settings file " + path + " could not be read";
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    engine::json::Json doc;
    if (!engine::json::Parse(text.str(), doc) || !doc.is_object()) {
        if (error) *error = "settings file " + path + " is not a JSON object";
        return out;
    }
    for (const auto& [key, value] : doc.items()) {
        // Strings are stored without their JSON quotes, numbers and booleans as JSON text. Nulls,
        // arrays and nested objects are skipped, so they read as unset.
        if (value.is_string())
            out.values_[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            out.values_[key] = value.dump();
    }
    return out;
}

std::optional<std::string> SettingsSource::Get(std::string_view key) const {
    // A variable set to an empty string still wins over the file.
    if (const char* v = env_(EnvironmentName(key).c_str())) return std::string(v);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SettingsSource::Set(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

std::string SettingsSource::EnvironmentName(std::string_view key) {
    std::string name = "DIAMOND_";
    for (char c : key) {
        auto u = static_cast<unsigned char>(c);
        name.push_back(std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_');
    }
    return name;
}
