#include "engine/gui/Material.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace gui {

Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

std::string Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? std::string() : it->second;
}

void Material::CopyPropertiesFrom(const Material& other) {
    for (auto& [k, v] : other.vectors_) vectors_[k] = v;
    for (auto& [k, v] : other.textures_) textures_[k] = v;
}

namespace {
struct ShaderSet {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
    ShaderSet() { Fill(); }
    void Fill() {
        names.clear();
        for (const char* base : {"Unlit/Transparent Colored", "Unlit/Text", "Unlit/Premultiplied Colored"}) {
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
}

void Shaders::Unregister(std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto it = S().names.find(name);
    if (it != S().names.end()) S().names.erase(it);
}

std::vector<std::string> Shaders::Names() {
    std::lock_guard lock(S().mutex);
    return {S().names.begin(), S().names.end()};
}

void Shaders::Reset() {
    std::lock_guard lock(S().mutex);
    S().Fill();
}

}  // namespace gui
