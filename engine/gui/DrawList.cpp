/*
 * Answers lookups by panel name and computes fingerprints that let a backend tell whether a
 * picture changed. Each call is hashed on its own, and the list mixes those results in drawing
 * order, so swapping two calls changes the fingerprint.
 */
#include "engine/gui/DrawList.h"

#include <cstring>

namespace gui {

namespace {

// Eight bytes at a time: a frame's vertices hash in a few microseconds.
class Hasher {
public:
    void Word(uint64_t w) {
        h_ = (h_ ^ w) * 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 32;
    }
    void Bytes(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            Word(w);
        }
        // The last 0 to 7 bytes are padded with zeros and combined with the length, so trailing
        // zeros still count. Ten bytes give one full word, then a word from 2 bytes and the number
        // 10.
        uint64_t tail = 0;
        if (i < n) std::memcpy(&tail, b + i, n - i);
        Word(tail ^ (static_cast<uint64_t>(n) << 56));
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
    template <class T>
    void Values(const std::vector<T>& v) {
        Bytes(v.data(), v.size() * sizeof(T));
    }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace

uint64_t DrawCall::Fingerprint() const {
    // Padding inside a vertex would have unspecified content and could make equal vertices hash
    // differently.
    static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices are hashed as raw bytes");
    Hasher h;
    h.Text(texture);
    // The lowest bit is the blending flag and the clip kind sits above it: Polygon (3) with
    // premultiplied alpha gives 7.
    h.Word((static_cast<uint64_t>(clip) << 1) | (premultipliedAlpha ? 1u : 0u));
    for (const ClipRegion& r : clipRegions) {
        h.Bytes(r.corners.data(), sizeof r.corners);
        h.Text(r.maskTexture);
    }
    h.Text(placeholder);
    h.Values(vertices);
    h.Values(indices);
    return h.Value();
}

uint64_t DrawList::Fingerprint() const {
    Hasher h;
    h.Bytes(&screenSize, sizeof screenSize);
    h.Word(calls.size());
    for (const DrawCall& c : calls) h.Word(c.Fingerprint());
    return h.Value();
}

size_t DrawList::VertexCount() const {
    size_t n = 0;
    for (auto& c : calls) n += c.vertices.size();
    return n;
}

const DrawCall* DrawList::FindPanel(const std::string& panel) const {
    for (auto& c : calls)
        if (c.panel == panel) return &c;
    return nullptr;
}

std::vector<const DrawCall*> DrawList::CallsOfPanel(const std::string& panel) const {
    std::vector<const DrawCall*> out;
    for (auto& c : calls)
        if (c.panel == panel) out.push_back(&c);
    return out;
}

}  // namespace gui
