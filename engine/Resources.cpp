/*
 * Resolves resource names to files under two roots, reads them, and builds objects from registered
 * templates. The roots and builders share one registry and one mutex; roots are settled on first
 * use unless set earlier. Loading and existence checks go through PathOf, which vets the name
 * before any path is formed. Instantiation uses the builder map and touches no files.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"

#ifndef DIAMOND_ASSETS_DIR
#define DIAMOND_ASSETS_DIR "assets"
#endif
#ifndef DIAMOND_GENERATED_ASSETS_DIR
#define DIAMOND_GENERATED_ASSETS_DIR ""
#endif

namespace engine {

namespace {
struct Registry {
    std::map<std::string, Templates::Builder, std::less<>> builders;
    std::string root;
    std::string generatedRoot;
    // Tells a root deliberately set to empty, which turns the second search off, from one not yet
    // decided.
    bool generatedSet = false;
    std::mutex mutex;
};
Registry& R() {
    static Registry r;
    return r;
}

// Checks a name part by part: "tables/CARD.csv" passes as "tables" and "CARD.csv", while "a//b",
// "a/" and "a/../b" fail.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash still yields one last, empty part and is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? name.size() - start : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative and count
    // as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) {
    std::lock_guard lock(R().mutex);
    // Registering a name again replaces its builder.
    R().builders[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    std::lock_guard lock(R().mutex);
    return R().builders.find(name) != R().builders.end();
}

void Templates::Clear() {
    std::lock_guard lock(R().mutex);
    R().builders.clear();
}

void Resources::SetRoot(std::string root) {
    std::lock_guard lock(R().mutex);
    R().root = std::move(root);
}

const std::string& Resources::Root() {
    std::lock_guard lock(R().mutex);
    // Order of choice: SetRoot, then a non-empty environment variable, then the build's default.
    // Setting an empty root makes the next call choose again.
    if (R().root.empty()) {
        const char* env = std::getenv("DIAMOND_ASSETS");
        R().root = (env && *env) ? env : DIAMOND_ASSETS_DIR;
    }
    return R().root;
}

void Resources::SetGeneratedRoot(std::string root) {
    std::lock_guard lock(R().mutex);
    R().generatedRoot = std::move(root);
    R().generatedSet = true;
}

const std::string& Resources::GeneratedRoot() {
    std::lock_guard lock(R().mutex);
    if (!R().generatedSet) {
        const char* env = std::getenv("DIAMOND_GENERATED_ASSETS");
        R().generatedRoot = (env && *env) ? env : DIAMOND_GENERATED_ASSETS_DIR;
        R().generatedSet = true;
    }
    return R().generatedRoot;
}

// A returned path need not exist: when neither root has the file, the primary path comes back.
// Root() and GeneratedRoot() lock the registry themselves, so don't call this with its mutex held.
std::optional<std::string> Resources::PathOf(std::string_view name) {
    if (!SafeName(name)) return std::nullopt;
    std::string primary = Root() + "/" + std::string(name);
    const std::string& generated = GeneratedRoot();
    if (!generated.empty() && !std::filesystem::exists(primary)) {
        std::string second = generated + "/" + std::string(name);
        if (std::filesystem::exists(second)) return second;
    }
    return primary;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = PathOf(name);
    if (!path) {
        Log::Error("Resources: refused resource name '" + std::string(name) + "'");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, which LoadBytes relies on. A missing file gives
    // nullopt without a log entry, unlike a refused name.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool Resources::Exists(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return false;
    std::ifstream in(*path);
    return static_cast<bool>(in);
}

GameObject* Resources::Instantiate(std::string_view name, GameObject* parent) {
    // Copied out so that the builder runs with the mutex released; a builder may then instantiate
    // or register other templates without deadlock.
    Templates::Builder builder;
    {
        std::lock_guard lock(R().mutex);
        auto it = R().builders.find(name);
        if (it != R().builders.end()) builder = it->second;
    }
    if (!builder) {
        Log::Error("Resources: no template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Stays null if the builder does not get as far as returning an object.
    GameObject* out = nullptr;
    Engine::Guard(std::string(name), "template builder", [&] { out = builder(parent); });
    return out;
}

}  // namespace engine
