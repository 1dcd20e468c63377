/*
 * Finds packaged images by name and reads their pixel size from the file header without decoding
 * the image. Results go into one cache shared by all threads and guarded by a mutex. Register puts
 * entries straight into that cache, so Find returns them without touching a file.
 */
#include "engine/gui/Textures.h"

#include <map>
#include <mutex>

#include "engine/Resources.h"

namespace gui {

namespace {
struct Cache {
    std::mutex mutex;
    // An empty optional records a name that was not found. std::less<> lets Find search by
    // string_view without building a string.
    std::map<std::string, std::optional<Textures::Info>, std::less<>> entries;
};
Cache& C() {
    static Cache c;
    return c;
}

// Big-endian, as PNG stores its numbers: 00 00 01 00 is 256.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool ImageSize(const std::vector<uint8_t>& b, int& w, int& h) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // IHDR is a PNG's first chunk, with the width at byte 16 and the height at byte 20, so 24
    // bytes are enough.
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin()) && b[12] == 'I' && b[13] == 'H' &&
        b[14] == 'D' && b[15] == 'R') {
        w = static_cast<int>(Be32(&b[16]));
        h = static_cast<int>(Be32(&b[20]));
        return w > 0 && h > 0;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        // Walks the JPEG segments until a frame header, which holds the height before the width.
        // C4, C8 and CC lie in the same marker range but are not frame headers.
        while (i + 9 < b.size()) {
            if (b[i] != 0xFF) return false;
            uint8_t marker = b[i + 1];
            size_t len = (size_t(b[i + 2]) << 8) | b[i + 3];
            bool sof =
                (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                h = (b[i + 5] << 8) | b[i + 6];
                w = (b[i + 7] << 8) | b[i + 8];
                return w > 0 && h > 0;
            }
            if (len < 2) return false;
            // The length counts its own two bytes but not the two of the marker.
            i += 2 + len;
        }
    }
    return false;
}
}  // namespace

std::optional<Textures::Info> Textures::Find(std::string_view name) {
    {
        // The lock is released before any file is read, so a slow load does not hold up other
        // lookups.
        std::lock_guard lock(C().mutex);
        auto it = C().entries.find(name);
        if (it != C().entries.end()) return it->second;
    }
    std::optional<Info> found;
    if (!name.empty()) {
        // For "abc" this tries abc, abc.png and abc.jpg, then the same three under textures/. A
        // file that exists but has no readable size does not end the search.
        for (const char* folder : {"", Textures::kFolder}) {
            for (const char* ext : {"", ".png", ".jpg"}) {
                std::string resource = folder + std::string(name) + ext;
                if (!engine::Resources::Exists(resource)) continue;
                auto bytes = engine::Resources::LoadBytes(resource);
                int w = 0, h = 0;
                if (bytes && ImageSize(*bytes, w, h)) {
                    found = Info{resource, w, h};
                    break;
                }
            }
            if (found) break;
        }
    }
    std::lock_guard lock(C().mutex);
    // Misses are stored too, so a file added later is not seen until ClearCache.
    C().entries[std::string(name)] = found;
    return found;
}

// Replaces an existing entry, including a remembered miss.
void Textures::Register(std::string name, int width, int height) {
    std::lock_guard lock(C().mutex);
    C().entries[name] = Info{name, width, height};
}

// Registered entries go as well, and having no file they must be registered again.
void Textures::ClearCache() {
    std::lock_guard lock(C().mutex);
    C().entries.clear();
}

}  // namespace gui
