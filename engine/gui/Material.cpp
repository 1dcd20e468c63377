/*
 * Keeps the named vectors and textures of a material and the process-wide set of known shader
 * names. A material's properties are short lists searched from the front, so a name has at most
 * one entry in each. The shader set sits behind one mutex that each call takes, and it carries a
 * version number that callers can compare to learn that the set may have changed.
 */
#include "engine/gui/Material.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace gui {

void Material::SetVector(std::string_view name, Vector4 value) {
    for (auto& [k, v] : vectors_)
        if (k == name) {
            // Overwriting in place keeps the order of first setting, which the defaulted
            // operator== compares too.
            v = value;
            return;
        }
    vectors_.emplace_back(std::string(name), value);
}

bool Material::HasVector(std::string_view name) const {
    for (auto& [k, v] : vectors_)
        if (k == name) return true;
    return false;
}

Vector4 Material::GetVector(std::string_view name) const {
    for (auto& [k, v] : vectors_)
        if (k == name) return v;
    return {};
}

void Material::SetTexture(std::string_view name, std::string texture) {
    for (auto& [k, v] : textures_)
        if (k == name) {
            v = std::move(texture);
            return;
        }
    textures_.emplace_back(std::string(name), std::move(texture));
}

std::string Material::GetTexture(std::string_view name) const {
    for (auto& [k, v] : textures_)
        if (k == name) return v;
    return {};
}

// Merges: names in both take the other's value, and names only this material has stay. Shader and
// main texture are untouched.
void Material::CopyPropertiesFrom(const Material& other) {
    for (auto& [k, v] : other.vectors_) SetVector(k, v);
    for (auto& [k, v] : other.textures_) SetTexture(k, v);
}

namespace {
struct ShaderSet {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
    uint64_t version = 1;
    ShaderSet() { Fill(); }
    void Fill() {
        names.clear();
        for (const char* base : {"Unlit/Transparent Colored", "Unlit/Text", "Unlit/Premultiplied Colored"}) {
            // Each base yields seven names, 21 in all; "Unlit/Text" gives "Hidden/Unlit/Text 1",
            // for example.
            std::string b = base;
            names.insert(b);
            for (int i = 1; i <= 4; ++i) names.insert("Hidden/" + b + " " + std::to_string(i));
            names.insert("Hidden/" + b + " (TextureClip)");
            names.insert("TibHidden/" + b);
        }
    }
};
ShaderSet& S() {
    static ShaderSet s;
    return s;
}
}  // namespace

bool Shaders::Exists(std::string_view name) {
    std::lock_guard lock(S().mutex);
    return S().names.find(name) != S().names.end();
}

void Shaders::Register(std::string name) {
    std::lock_guard lock(S().mutex);
    S().names.insert(std::move(name));
    ++S().version;
}

void Shaders::Unregister(std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto it = S().names.find(name);
    if (it != S().names.end()) S().names.erase(it);
    // Counts up even when the name was not registered.
    ++S().version;
}

std::vector<std::string> Shaders::Names() {
    std::lock_guard lock(S().mutex);
    return {S().names.begin(), S().names.end()};
}

void Shaders::Reset() {
    std::lock_guard lock(S().mutex);
    S().Fill();
    ++S().version;
}

uint64_t Shaders::Version() {
    std::lock_guard lock(S().mutex);
    return S().version;
}

}  // namespace gui
