/*
 * Loads images by resource name and turns them into SDL textures on demand. A slot can hold two
 * textures, one of the pixels as stored and one with premultiplied alpha divided out, each made
 * when first asked for. The CPU pixels are normally dropped after an upload and read from the file
 * again if the other texture or the pixels themselves are needed later. Names that fail to load
 * are remembered, so they cost one attempt and one warning until Clear.
 */
#include "engine/backend/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::sdl {

namespace {

SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Works on a converted copy, which the caller must free; the premultiplied source stays as it was.
SDL_Surface* Straightened(SDL_Surface* premultiplied) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(premultiplied, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) {
            int a = p[3];
            // Alpha 0 would divide by zero and alpha 255 changes nothing.
            if (a == 0 || a == 255) continue;
            // Rounded division, capped at 255 for colours larger than their alpha: colour 64 at
            // alpha 128 gives (16320 + 64) / 128 = 128.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, (p[k] * 255 + a / 2) / a));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The packaged image as RGBA32; null with the reason in `error`.
SDL_Surface* ReadImage(std::string_view resource, std::string& error) {
    auto path = Resources::PathOf(resource);
    if (!path) {
        error = "unsafe name";
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(path->c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) error = IMG_GetError();
    return rgba;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    Clear();
}

// Also forgets failed names, so they are tried again. Images handed to Provide are lost and must
// be provided anew, and entries and surfaces obtained earlier are no longer valid.
void TextureCache::Clear() {
    for (auto& [name, slot] : slots_) {
        if (slot.plain.texture) SDL_DestroyTexture(slot.plain.texture);
        if (slot.straight.texture) SDL_DestroyTexture(slot.straight.texture);
        if (slot.pixels) SDL_FreeSurface(slot.pixels);
    }
    slots_.clear();
    missing_.clear();
}

// Does not load anything: a name not yet requested, or one that failed, gives false.
bool TextureCache::Has(std::string_view resource) const {
    return slots_.count(resource) != 0;
}

TextureCache::Slot* TextureCache::Find(std::string_view resource) {
    if (auto it = slots_.find(resource); it != slots_.end()) return &it->second;
    if (missing_.count(resource)) return nullptr;
    std::string error;
    SDL_Surface* rgba = ReadImage(resource, error);
    if (!rgba) {
        missing_.emplace(resource);
        Log::Warning("Textures: cannot load '" + std::string(resource) + "': " + error);
        return nullptr;
    }
    Slot& slot = slots_[std::string(resource)];
    slot.pixels = rgba;
    return &slot;
}

// Reads the file again when an earlier upload dropped the pixels. Unlike in Find, a failure here
// is not remembered, so the next request tries again.
bool TextureCache::EnsurePixels(std::string_view resource, Slot& slot) {
    if (slot.pixels) return true;
    std::string error;
    slot.pixels = ReadImage(resource, error);
    if (!slot.pixels) Log::Warning("Textures: cannot read '" + std::string(resource) + "' again: " + error);
    return slot.pixels != nullptr;
}

const TextureCache::Entry* TextureCache::Get(std::string_view resource, bool straight) {
    Slot* slot = Find(resource);
    if (!slot) return nullptr;
    Entry& e = straight ? slot->straight : slot->plain;
    if (!e.texture && EnsurePixels(resource, *slot)) {
        // Only the straightened surface is temporary and freed below; the plain one belongs to the
        // slot.
        SDL_Surface* src = straight ? Straightened(slot->pixels) : slot->pixels;
        if (src) {
            e.texture = Upload(renderer_, src);
            e.width = src->w, e.height = src->h;
            if (src != slot->pixels) SDL_FreeSurface(src);
        }
        if (e.texture)
            ++uploads_;
        else
            Log::Warning("Textures: cannot upload '" + std::string(resource) + "': " + SDL_GetError());
        // The texture has the pixels now; a copy on the CPU would double the image's memory.
        if (!slot->keepPixels) {
            SDL_FreeSurface(slot->pixels);
            slot->pixels = nullptr;
        }
    }
    return e.texture ? &e : nullptr;
}

SDL_Surface* TextureCache::Pixels(std::string_view resource) {
    Slot* slot = Find(resource);
    if (!slot || !EnsurePixels(resource, *slot)) return nullptr;
    // From now on Get leaves the surface alone, so the returned pointer, still owned by the cache,
    // lasts until Clear or a Provide under the same name.
    slot->keepPixels = true;
    return slot->pixels;
}

// Takes ownership of the surface and replaces whatever the name held, destroying its textures;
// null changes nothing. The textures are made by the next Get, which treats the pixels as RGBA32
// like those read from files.
void TextureCache::Provide(const std::string& name, SDL_Surface* rgba) {
    if (!rgba) return;
    Slot& slot = slots_[name];
    if (slot.plain.texture) SDL_DestroyTexture(slot.plain.texture);
    if (slot.straight.texture) SDL_DestroyTexture(slot.straight.texture);
    if (slot.pixels) SDL_FreeSurface(slot.pixels);
    slot = Slot{};
    slot.pixels = rgba;
    slot.keepPixels = true;  // nothing to read it from again
    missing_.erase(name);
}

}  // namespace engine::sdl
