#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Builders of what an editor would make (popups, cells, actors, grounds), by resource name.
class Templates {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static void Clear();
};

// Packaged files under the assets root, read by name ("tables/CARD.csv", "string_data.json"),
// and template instantiation. Names are relative: absolute paths and ".." are refused.
class Resources {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();
    // A second root searched after the first: art and sounds that the build generates.
    static void SetGeneratedRoot(std::string root);
    static const std::string& GeneratedRoot();
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    static bool Exists(std::string_view name);
    // The full path of a packaged file, or nullopt when the name is unsafe.
    static std::optional<std::string> PathOf(std::string_view name);
    // Builds the template registered under `name` under `parent`; null (and an error logged)
    // when there is none.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
};

}  // namespace engine
