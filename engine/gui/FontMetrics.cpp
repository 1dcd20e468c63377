/*
 * Keeps the shared default metric behind a mutex and computes the glyph boxes of the fixed metric.
 * Callers get a shared pointer to whatever the slot holds at that moment, so replacing the default
 * leaves metrics already handed out alone.
 */
#include "engine/gui/FontMetrics.h"

#include <mutex>

namespace gui {

namespace {
std::mutex g_mutex;
std::shared_ptr<FontMetrics>& DefaultSlot() {
    static std::shared_ptr<FontMetrics> metrics;
    return metrics;
}
}  // namespace

std::shared_ptr<FontMetrics> FontMetrics::Default() {
    std::lock_guard lock(g_mutex);
    auto& slot = DefaultSlot();
    // Filled on demand, so passing null to SetDefault brings the fixed metric back at the next
    // call.
    if (!slot) slot = std::make_shared<FixedFontMetrics>();
    return slot;
}

void FontMetrics::SetDefault(std::shared_ptr<FontMetrics> metrics) {
    std::lock_guard lock(g_mutex);
    DefaultSlot() = std::move(metrics);
}

bool FixedFontMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool FixedFontMetrics::Glyph(char32_t ch, int size, GlyphInfo& out) {
    float s = static_cast<float>(size);
    out = {};
    out.advance = (IsWide(ch) ? wide_ : advance_) * s;
    bool blank = ch == U' ' || ch == U'\t' || ch == 0x3000 || ch == 0xA0;
    out.visible = !blank;
    if (out.visible) {
        // With the default factors and size 20 the line is 20 and the ascent 15, so the box runs
        // from -5 to 15 around the baseline.
        float line = LineHeight(size), ascent = Ascent(size);
        out.x0 = 0;
        out.x1 = out.advance;
        out.y0 = ascent - line;
        out.y1 = ascent;
        out.u0 = 0, out.v0 = 0, out.u1 = 1, out.v1 = 1;
    }
    return true;
}

}  // namespace gui
