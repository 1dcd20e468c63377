/*
 * Builds sprite atlases from JSON and shares them by name. Load looks in a cache guarded by a
 * mutex; on a miss it reads the file, has FromJson check and convert it, and records either the
 * atlas or the failure. Register puts a ready-made atlas into the same cache, and ClearCache
 * empties it. Inside an atlas the sprites form a list with an index from name to position, which
 * AddSprite keeps in step and GetSprite searches.
 */
#include "engine/gui/Atlas.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace gui {

namespace {
// Both containers are read and changed with the mutex held. The transparent comparator lets them
// be searched with a string_view without building a string.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Atlas>, std::less<>> atlases;
    std::set<std::string, std::less<>> failed;  // reported once
};
Cache& C() {
    static Cache c;
    return c;
}

// Reads four sides in the order left, bottom, right, top. A missing or null key counts as success
// and leaves out as the caller set it. On false, error says why and out may be partly filled.
bool ReadSides(const nlohmann::json& j, const char* key, int out[4], std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (it->is_array()) {
        if (it->size() != 4) {
            error = std::string("\"") + key + "\" needs four numbers (left, bottom, right, top)";
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) {
                error = std::string("\"") + key + "\" holds a value that is not a number";
                return false;
            }
            out[i] = (*it)[i].get<int>();
        }
        return true;
    }
    if (it->is_object()) {
        const char* names[4] = {"left", "bottom", "right", "top"};
        for (int i = 0; i < 4; ++i) {
            auto v = it->find(names[i]);
            // Sides left out of the object keep the caller's value, so {"left": 4} over zeros
            // gives 4, 0, 0, 0.
            if (v == it->end()) continue;
            if (!v->is_number()) {
                error = std::string("\"") + key + "." + names[i] + "\" is not a number";
                return false;
            }
            out[i] = v->get<int>();
        }
        return true;
    }
    error = std::string("\"") + key + "\" must be an array or an object";
    return false;
}

// Takes the first of the keys that is present, so earlier spellings win. With none present, out
// keeps its value and the call succeeds; a key that is present but null is an error here, unlike
// in ReadSides.
bool ReadInt(const nlohmann::json& j, std::initializer_list<const char*> keys, int& out, std::string& error) {
    for (const char* k : keys) {
        auto it = j.find(k);
        if (it == j.end()) continue;
        if (!it->is_number()) {
            error = std::string("\"") + k + "\" is not a number";
            return false;
        }
        out = it->get<int>();
        return true;
    }
    return true;
}
}  // namespace

Atlas::Atlas(std::string name, std::string texture, int width, int height)
    : name_(std::move(name)), texture_(std::move(texture)), width_(width), height_(height) {
    // Uses the member texture_, because the parameter has already been moved from.
    material_ = std::make_shared<Material>(Shaders::kDefault, texture_);
}

void Atlas::SetPremultipliedAlpha(bool p) {
    premultiplied_ = p;
    // Changes the shader on the existing material, so whoever shares that material gets the change
    // too.
    material_->SetShaderName(p ? "Unlit/Premultiplied Colored" : Shaders::kDefault);
}

const SpriteData* Atlas::GetSprite(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

std::vector<std::string> Atlas::GetListOfSprites() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (auto& s : sprites_) out.push_back(s.name);
    return out;
}

void Atlas::AddSprite(SpriteData sprite) {
    auto it = index_.find(sprite.name);
    if (it != index_.end()) {
        // A sprite with a known name replaces the old one in place, so its position and the index
        // entry stay valid.
        sprites_[it->second] = std::move(sprite);
        return;
    }
    // Must run before the push: the current size is the position the sprite will get, and its name
    // is still intact before the move.
    index_.emplace(sprite.name, sprites_.size());
    sprites_.push_back(std::move(sprite));
}

// Returns null on the first problem found and puts the reason in errorOut if one was given; on
// success errorOut is left untouched. Types are checked before each conversion, because the JSON
// library throws on a mismatch.
std::shared_ptr<Atlas> Atlas::FromJson(std::string name, std::string_view json, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string why) -> std::shared_ptr<Atlas> {
        if (errorOut) *errorOut = std::move(why);
        return nullptr;
    };
    // The false argument turns parse exceptions off, so bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("the document is not an object");
    auto tex = j.find("texture");
    if (tex == j.end() || !tex->is_string()) return fail("\"texture\" is missing or not a string");
    int width = 0, height = 0;
    if (!ReadInt(j, {"width"}, width, error) || !ReadInt(j, {"height"}, height, error)) return fail(error);
    if (width < 0 || height < 0) return fail("negative atlas size");
    std::string texture = tex->get<std::string>();
    // A bare name is taken from the atlas folder: "icons.png" becomes "atlases/icons.png", while
    // "ui/icons.png" stays as it is.
    if (texture.find('/') == std::string::npos) texture = "atlases/" + texture;
    auto atlas = std::make_shared<Atlas>(std::move(name), std::move(texture), width, height);
    if (auto ps = j.find("pixelSize"); ps != j.end()) {
        if (!ps->is_number()) return fail("\"pixelSize\" is not a number");
        atlas->SetPixelSize(ps->get<float>());
    }
    if (auto pm = j.find("premultipliedAlpha"); pm != j.end()) {
        if (!pm->is_boolean()) return fail("\"premultipliedAlpha\" is not a boolean");
        atlas->SetPremultipliedAlpha(pm->get<bool>());
    }
    auto sprites = j.find("sprites");
    // An atlas without a sprite list is accepted and stays empty.
    if (sprites != j.end()) {
        if (!sprites->is_array()) return fail("\"sprites\" is not an array");
        for (size_t i = 0; i < sprites->size(); ++i) {
            const auto& s = (*sprites)[i];
            std::string where = "sprite " + std::to_string(i) + ": ";
            if (!s.is_object()) return fail(where + "not an object");
            auto n = s.find("name");
            if (n == s.end() || !n->is_string() || n->get<std::string>().empty())
                return fail(where + "\"name\" is missing or empty");
            SpriteData d;
            d.name = n->get<std::string>();
            int border[4] = {0, 0, 0, 0}, padding[4] = {0, 0, 0, 0};
            // Each read runs only if those before it succeeded, so error holds the first failure,
            // and where adds the sprite's index to it.
            if (!ReadInt(s, {"x"}, d.x, error) || !ReadInt(s, {"y"}, d.y, error) ||
                !ReadInt(s, {"w", "width"}, d.width, error) ||
                !ReadInt(s, {"h", "height"}, d.height, error) || !ReadSides(s, "border", border, error) ||
                !ReadSides(s, "padding", padding, error))
                return fail(where + error);
            if (d.width < 0 || d.height < 0) return fail(where + "negative size");
            d.borderLeft = border[0], d.borderBottom = border[1], d.borderRight = border[2],
            d.borderTop = border[3];
            d.paddingLeft = padding[0], d.paddingBottom = padding[1], d.paddingRight = padding[2],
            d.paddingTop = padding[3];
            // If a name occurs twice in the list, the later entry wins.
            atlas->AddSprite(std::move(d));
        }
    }
    return atlas;
}

std::shared_ptr<Atlas> Atlas::Load(std::string_view name) {
    {
        // The lock covers just the lookup and is released before the file is read and parsed, so a
        // slow load does not hold up other threads' lookups.
        std::lock_guard lock(C().mutex);
        auto it = C().atlases.find(name);
        if (it != C().atlases.end()) return it->second;
        if (C().failed.count(name)) return nullptr;
    }
    std::string file = "atlases/" + std::string(name) + ".json";
    auto text = engine::Resources::LoadText(file);
    std::string error;
    std::shared_ptr<Atlas> atlas;
    if (!text)
        error = "file not found";
    else
        atlas = FromJson(std::string(name), *text, &error);
    std::lock_guard lock(C().mutex);
    if (!atlas) {
        // From here on Load returns null for this name without trying the file again, until
        // Register supplies it or ClearCache forgets the failure.
        C().failed.insert(std::string(name));
        engine::Log::Error("atlas '" + std::string(name) + "' (" + file + "): " + error);
        return nullptr;
    }
    C().atlases[std::string(name)] = atlas;
    return atlas;
}

void Atlas::Register(std::shared_ptr<Atlas> atlas) {
    if (!atlas) return;
    std::lock_guard lock(C().mutex);
    // Clears an earlier failure, so that a name is not listed as both loaded and failed.
    C().failed.erase(atlas->Name());
    C().atlases[atlas->Name()] = std::move(atlas);
}

// Drops the cache's own references; an atlas still held elsewhere lives on, but the next Load of
// its name reads the file again.
void Atlas::ClearCache() {
    std::lock_guard lock(C().mutex);
    C().atlases.clear();
    C().failed.clear();
}

}  // namespace gui
