#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

// GPU textures of packaged images by resource name ("atlases/Common.png"), loaded with SDL2_image
// once, plus images that code provides. A packaged image's pixels are let go once its texture is
// made (the file is read again in the rare case a second form or the pixels themselves are asked
// for); a name that cannot be loaded is logged once and reads as missing from then on.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The texture; `straight` asks for a copy whose premultiplied pixels are divided back by alpha
    // (for renderers without a premultiplied blend).
    const Entry* Get(std::string_view resource, bool straight = false);
    // The image's pixels (RGBA32) for work on the CPU, kept from then on; null when missing.
    SDL_Surface* Pixels(std::string_view resource);
    // Puts (or replaces) an image under a name; the cache takes the surface and keeps it.
    void Provide(const std::string& name, SDL_Surface* rgba);
    bool Has(std::string_view resource) const;
    void Clear();
    // Textures made so far.
    long Uploads() const { return uploads_; }

private:
    struct Slot {
        Entry plain, straight;
        SDL_Surface* pixels = nullptr;  // while needed: before the upload, or kept for the CPU
        bool keepPixels = false;        // provided images and images read on the CPU
    };
    Slot* Find(std::string_view resource);
    bool EnsurePixels(std::string_view resource, Slot& slot);

    SDL_Renderer* renderer_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::set<std::string, std::less<>> missing_;
    long uploads_ = 0;
};

}  // namespace engine::sdl
