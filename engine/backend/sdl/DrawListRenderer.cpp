/*
 * Draws GUI draw lists through SDL and remembers what it drew, so that a later frame can redraw
 * just the changed area. Damage compares a new list with the remembered one, and Draw then draws
 * the calls that touch the given clip and renews that memory. Each call passes through Convert,
 * which fills the shared vertex and index buffers, and goes straight to the target or, when masked
 * by a texture, through a scratch target. Where the renderer lacks custom blend modes, colours are
 * turned to straight alpha and masks are applied on the CPU.
 */
#include "engine/backend/sdl/DrawListRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Texel centres lie at half steps, hence the 0.5: in a surface 4 wide, u = 0.5 gives fx = 1.5,
// halfway between texels 1 and 2. v runs upwards while rows run downwards, so it is flipped.
float SampleAlpha(SDL_Surface* s, float u, float v) {
    // Bilinear, clamped to the edge; the surface is RGBA32.
    float fx = u * s->w - 0.5f, fy = (1 - v) * s->h - 0.5f;
    // Floor, not a plain cast: at u = 0, fx is -0.5 and must fall to -1 so that tx stays within
    // 0..1. The clamp in the lookup then brings -1 back to the edge texel.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, s->w - 1), y = std::clamp(y, 0, s->h - 1);
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] / 255.0f;
    };
    float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, TextureCache& textures)
    : r_(renderer), textures_(textures), glyphs_(renderer) {
    // The source is added as it is, because its colour already carries its alpha; only the target
    // is weighted, by one minus the source alpha.
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Drops the source colour and scales the target's colour and alpha by the source alpha, which
    // is how a mask cuts a premultiplied picture.
    multiplyAlpha_ =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // A renderer supports custom blending when a texture accepts both modes.
    if (SDL_Texture* probe = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        custom_ = SDL_SetTextureBlendMode(probe, premultiplied_) == 0 &&
                  SDL_SetTextureBlendMode(probe, multiplyAlpha_) == 0;
        SDL_DestroyTexture(probe);
    }
}

// The SDL renderer must still exist at this point, since destroying it frees its textures too.
DrawListRenderer::~DrawListRenderer() {
    for (auto& [text, t] : names_) SDL_DestroyTexture(t);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (upload_) SDL_DestroyTexture(upload_);
    if (font_) TTF_CloseFont(font_);
}

void DrawListRenderer::WarnOnce(const std::string& key, const std::string& text) {
    // The insert succeeds just the first time a key is seen, so a problem that recurs every frame
    // is logged once.
    if (warned_.insert(key).second) Log::Warning(text);
}

SDL_FPoint DrawListRenderer::ToCanvasF(gui::Vector2 p) const {
    // GUI y runs up from the bottom and SDL's runs down from the top: with a height of 600 and a
    // scale of 2, y = 100 lands at 400.
    return {p.x * sx_, static_cast<float>(height_) - p.y * sy_};
}

// Must run before ToCanvasF, Reach or Bounds, which rely on the size and scale set here. A screen
// size of zero falls back to a scale of 1 and avoids a division by zero.
void DrawListRenderer::Scale(const gui::DrawList& list, int width, int height) {
    width_ = width, height_ = height;
    sx_ = list.screenSize.x > 0 ? width / list.screenSize.x : 1.0f;
    sy_ = list.screenSize.y > 0 ? height / list.screenSize.y : 1.0f;
}

// The box of a call's vertices on the target, two pixels wider each way for filtering, glyph
// snapping and the software renderer's rounding, cut to the target.
SDL_Rect DrawListRenderer::Reach(const gui::DrawCall& call) const {
    // An empty rectangle adds nothing to the damage and meets no clip.
    if (call.vertices.empty() || call.indices.empty()) return {0, 0, 0, 0};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : call.vertices) {
        SDL_FPoint p = ToCanvasF(v.position);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // For example, x from 10.3 to 20.6 gives a left edge of 8 and a right edge of 23, so a width
    // of 15.
    SDL_Rect box{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) + 2 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 2 - box.y;
    SDL_Rect canvas{0, 0, width_, height_}, out{};
    if (!SDL_IntersectRect(&box, &canvas, &out)) return {0, 0, 0, 0};
    return out;
}

// Returns the area that must be redrawn to turn the last drawn list into this one, empty when
// nothing differs. Call it before Draw, which overwrites the list it compares with. With no
// earlier list, or after a change of target or screen size, the whole target is returned.
SDL_Rect DrawListRenderer::Damage(const gui::DrawList& list, int width, int height) {
    const SDL_Rect whole{0, 0, width, height};
    if (shown_.empty() || width != shownW_ || height != shownH_ || !(list.screenSize == shownScreen_))
        return whole;
    Scale(list, width, height);
    SDL_Rect damage{0, 0, 0, 0};
    auto add = [&](const SDL_Rect& r) {
        // Empty rectangles are left out, so a damage without width or height means that nothing
        // has been added yet.
        if (r.w <= 0 || r.h <= 0) return;
        if (damage.w <= 0 || damage.h <= 0)
            damage = r;
        else
            SDL_UnionRect(&damage, &r, &damage);
    };
    // A pixel outside every changed call's place is drawn by the same calls in the same order as
    // before, so it stays as it is.
    const size_t n = std::max(shown_.size(), list.calls.size());
    for (size_t i = 0; i < n; ++i) {
        const Shown* old = i < shown_.size() ? &shown_[i] : nullptr;
        const gui::DrawCall* now = i < list.calls.size() ? &list.calls[i] : nullptr;
        // Calls are matched by position in the list: one inserted at the front shifts the rest,
        // and each shifted call that now meets a different print counts as changed.
        if (old && now && old->print == now->Fingerprint()) continue;
        // Both places count: the old one has to be uncovered and the new one painted.
        if (old) add(old->reach);
        if (now) add(Reach(*now));
    }
    return damage;
}

void DrawListRenderer::Draw(const gui::DrawList& list, int width, int height, const SDL_Rect* clip) {
    Scale(list, width, height);
    // Kept besides the renderer's own clip because DrawMasked switches targets and BackTo needs it
    // to restore the clip.
    clip_ = clip ? std::optional<SDL_Rect>(*clip) : std::nullopt;
    if (clip) SDL_RenderSetClipRect(r_, clip);
    shown_.clear();
    for (const auto& call : list.calls) {
        const SDL_Rect reach = Reach(call);
        if (!clip || SDL_HasIntersection(&reach, clip)) DrawCall(call);
        // Recorded even for calls the clip skipped, because the next Damage needs the complete
        // list to compare by position.
        shown_.push_back({call.Fingerprint(), reach});
    }
    shownW_ = width, shownH_ = height, shownScreen_ = list.screenSize;
    clip_.reset();
}

// Back on `target` after drawing elsewhere: SDL drops the clip when the target changes.
void DrawListRenderer::BackTo(SDL_Texture* target) {
    SDL_SetRenderTarget(r_, target);
    if (clip_) SDL_RenderSetClipRect(r_, &*clip_);
}

// Fills verts_ and indices_ for the call. Bounds, DrawMasked and the geometry draws read these
// buffers, so they must be used before the next Convert.
void DrawListRenderer::Convert(const gui::DrawCall& call, bool unpremultiply, float vScale) {
    // Glyphs drawn at their own size land on whole pixels: a label centred on a half pixel would
    // otherwise be filtered soft (and drawn differently by each renderer).
    const bool snap = call.texture.rfind("font/", 0) == 0 && sx_ == 1.0f && sy_ == 1.0f;
    verts_.resize(call.vertices.size());
    for (size_t i = 0; i < call.vertices.size(); ++i) {
        const auto& v = call.vertices[i];
        SDL_Vertex& o = verts_[i];
        o.position = ToCanvasF(v.position);
        if (snap) o.position = {std::round(o.position.x), std::round(o.position.y)};
        // SDL's v runs down from the top, and vScale shrinks it to the used part of a glyph page:
        // v = 0.25 with a vScale of 0.5 gives 0.375.
        o.tex_coord = {v.uv.x, (1.0f - v.uv.y) * vScale};
        gui::Color c = v.color;
        if (unpremultiply) {
            // A premultiplied red of 0.3 at alpha 0.5 becomes 0.6. At alpha 0 there is no colour
            // to recover, and dividing would fail.
            if (c.a > 0)
                c.r /= c.a, c.g /= c.a, c.b /= c.a;
            else
                c.r = c.g = c.b = 0;
        }
        o.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    indices_.resize(call.indices.size());
    // An index past the last vertex is pointed at vertex 0, which keeps SDL from reading outside
    // the vertex array.
    for (size_t i = 0; i < call.indices.size(); ++i)
        indices_[i] = call.indices[i] < call.vertices.size() ? static_cast<int>(call.indices[i]) : 0;
    if (!custom_) TurnQuadDiagonals();
}

// SDL's software renderer draws two triangles that form an axis-aligned rectangle as one
// rectangle copy, and (in SDL 2.26) samples the texture wrongly when the shared diagonal runs
// from bottom-left to top-right. Each quad (a, b, c), (c, d, a) with that diagonal is split along
// its other one, (b, c, d), (d, a, b): the same area, drawn correctly.
void DrawListRenderer::TurnQuadDiagonals() {
    for (size_t t = 0; t + 6 <= indices_.size(); t += 6) {
        int* q = &indices_[t];
        int a = q[0], b = q[1], c = q[2], d = q[4];
        // Only six indices in the pattern a, b, c, c, d, a form such a quad; other triangle pairs
        // stay as they are.
        if (q[3] != c || q[5] != a) continue;
        const SDL_FPoint& pa = verts_[a].position;
        const SDL_FPoint& pc = verts_[c].position;
        // With y running down, a rising diagonal has a negative product: a = (0, 10) and c = (10,
        // 0) give -100 and are turned, while (0, 0) and (10, 10) give 100 and are kept.
        if ((pc.x - pa.x) * (pc.y - pa.y) >= 0) continue;
        q[0] = b, q[1] = c, q[2] = d, q[3] = d, q[4] = a, q[5] = b;
    }
}

// Unlike Reach, this measures the converted vertices, snapping included, and adds no margin.
// Convert must have run for the same call.
SDL_Rect DrawListRenderer::Bounds() const {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : verts_) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) - box.x;
    box.h = static_cast<int>(std::ceil(y1)) - box.y;
    SDL_Rect canvas{0, 0, width_, height_}, out{};
    if (!SDL_IntersectRect(&box, &canvas, &out)) return {0, 0, 0, 0};
    return out;
}

void DrawListRenderer::DrawCall(const gui::DrawCall& call) {
    if (call.vertices.empty() || call.indices.empty()) return;
    const bool premultiplied = call.premultipliedAlpha;
    // Without the custom blend mode the plain one multiplies by alpha itself, so premultiplied
    // input has to be straightened first; otherwise alpha would count twice.
    const bool straighten = premultiplied && !custom_;
    SDL_Texture* texture = nullptr;
    float vScale = 1;
    if (call.texture.rfind("font/", 0) == 0) {
        // Glyph pages are white with coverage as alpha: straight and premultiplied alike.
        if (auto* page = glyphs_.Get(call.texture)) {
            texture = page->texture;
            vScale = page->vScale;
            // The software renderer stretches even a one-to-one copy when filtering is on, which
            // blurs text by half a pixel; glyphs are drawn at their own size there.
            if (!custom_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
    } else if (!call.texture.empty()) {
        if (auto* e = textures_.Get(call.texture, straighten)) texture = e->texture;
    }
    // An empty name means the call is untextured by design and brings no warning. A named texture
    // that is not found leaves a null pointer, with which SDL draws the bare vertex colours.
    if (!texture && !call.texture.empty())
        WarnOnce("tex:" + call.texture,
                 "Renderer: texture '" + call.texture + "' is missing; drawn untextured");
    // Comes after the texture lookup because vScale is known only once the glyph page is found.
    Convert(call, straighten, vScale);
    SDL_BlendMode blend = premultiplied && custom_ ? premultiplied_ : SDL_BLENDMODE_BLEND;
    if (call.clip == gui::ClipKind::TextureMask) {
        DrawMasked(call, texture);
    } else {
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // for untextured geometry, so both are set.
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderDrawBlendMode(r_, blend);
        SDL_RenderGeometry(r_, texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    if (!call.placeholder.empty()) {
        SDL_Rect b = Bounds();
        DrawName(call.placeholder, {float(b.x), float(b.y), float(b.w), float(b.h)});
    }
}

bool DrawListRenderer::EnsureScratch() {
    // The scratch target is kept from call to call and rebuilt when the target size changes.
    if (scratch_ && scratchW_ == width_ && scratchH_ == height_) return true;
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (upload_) SDL_DestroyTexture(upload_);
    scratch_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    upload_ =
        custom_ ? nullptr
                : SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    scratchW_ = width_, scratchH_ = height_;
    if (!scratch_ || (!custom_ && !upload_)) {
        WarnOnce("scratch", std::string("Renderer: no scratch target for masked panels: ") + SDL_GetError());
        return false;
    }
    if (upload_) SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    return true;
}

// The call is drawn alone into the scratch target (which then holds premultiplied colour), its
// alpha multiplied by each mask stretched over its region, and the result composited.
void DrawListRenderer::DrawMasked(const gui::DrawCall& call, SDL_Texture* texture) {
    SDL_Rect box = Bounds();
    // The scratch target has no clip of its own, so the box is cut here to the part being redrawn.
    if (clip_ && !SDL_IntersectRect(&box, &*clip_, &box)) return;
    if (box.w <= 0 || box.h <= 0 || !EnsureScratch()) return;
    SDL_Texture* target = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, scratch_);
    // Blending must be off for the clearing: a fully transparent fill would otherwise leave the
    // previous panel's pixels in place.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderFillRect(r_, &box);
    // Over the cleared, transparent target either mode leaves premultiplied colour: straight red
    // 1.0 at alpha 0.5 is stored as 0.5.
    SDL_BlendMode blend = call.premultipliedAlpha && custom_ ? premultiplied_ : SDL_BLENDMODE_BLEND;
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(r_, blend);
    SDL_RenderGeometry(r_, texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    if (!custom_) {
        MaskOnCpu(call, target, box);
        return;
    }
    for (const auto& region : call.clipRegions) {
        if (region.maskTexture.empty()) continue;
        const auto* mask = textures_.Get(region.maskTexture);
        if (!mask) {
            WarnOnce("mask:" + region.maskTexture,
                     "Renderer: clip mask '" + region.maskTexture + "' is missing");
            continue;
        }
        SDL_Vertex q[4];
        // Corners run bottom-left, top-left, top-right, bottom-right in mask space, with v counted
        // down from the top as SDL does. MaskOnCpu relies on the same order.
        const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int k = 0; k < 4; ++k) q[k] = {ToCanvasF(region.corners[k]), {255, 255, 255, 255}, uv[k]};
        const int quad[6] = {0, 1, 2, 2, 3, 0};
        SDL_SetTextureBlendMode(mask->texture, multiplyAlpha_);
        SDL_RenderGeometry(r_, mask->texture, q, 4, quad, 6);
        // The cache shares this texture with other draws, so its blend mode is set back.
        SDL_SetTextureBlendMode(mask->texture, SDL_BLENDMODE_BLEND);
    }
    BackTo(target);
    SDL_SetTextureBlendMode(scratch_, premultiplied_);
    SDL_RenderCopy(r_, scratch_, &box, &box);
}

void DrawListRenderer::MaskOnCpu(const gui::DrawCall& call, SDL_Texture* target, const SDL_Rect& box) {
    std::vector<uint8_t> px(static_cast<size_t>(box.w) * box.h * 4);
    // Must come before BackTo, since SDL reads from the current render target.
    bool read = SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_RGBA32, px.data(), box.w * 4) == 0;
    // Done before the result is checked, so the caller's target is restored on failure as well.
    BackTo(target);
    if (!read) {
        WarnOnce("readback", std::string("Renderer: cannot read back a masked panel: ") + SDL_GetError());
        return;
    }
    for (const auto& region : call.clipRegions) {
        if (region.maskTexture.empty()) continue;
        SDL_Surface* mask = textures_.Pixels(region.maskTexture);
        if (!mask) {
            WarnOnce("mask:" + region.maskTexture,
                     "Renderer: clip mask '" + region.maskTexture + "' is missing");
            continue;
        }
        // Mask coordinates (u right, v up) of a canvas point: solve p = p0 + u ex + v ey.
        SDL_FPoint p0 = ToCanvasF(region.corners[0]), p1 = ToCanvasF(region.corners[1]),
                   p3 = ToCanvasF(region.corners[3]);
        float ex = p3.x - p0.x, ey = p3.y - p0.y, fx = p1.x - p0.x, fy = p1.y - p0.y;
        float det = ex * fy - ey * fx;
        // A region collapsed to a line or point has no inverse mapping; it is skipped and leaves
        // the pixels unmasked.
        if (std::fabs(det) < 1e-6f) continue;
        SDL_LockSurface(mask);
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) {
                float dx = box.x + x + 0.5f - p0.x, dy = box.y + y + 0.5f - p0.y;
                // With p0 = (0, 100), p1 = (0, 0) and p3 = (200, 100), det is -20000, and the
                // point (50, 25) gives u = 0.25 and v = 0.75.
                float u = (dx * fy - dy * fx) / det, v = (ex * dy - ey * dx) / det;
                float a = SampleAlpha(mask, std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
                uint8_t* p = &px[(static_cast<size_t>(y) * box.w + x) * 4];
                // All four channels are scaled because the pixels are premultiplied. Masks build
                // on each other: two of 0.5 take 200 to 100 and then to 50.
                for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::lround(p[k] * a));
            }
        SDL_UnlockSurface(mask);
    }
    // Back to straight alpha for the plain blend.
    for (size_t i = 0; i < px.size(); i += 4) {
        int a = px[i + 3];
        // Alpha 0 cannot be divided by, and at 255 both forms are equal. Otherwise, 64 at alpha
        // 128 becomes (16320 + 64) / 128 = 128.
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k)
            px[i + k] = static_cast<uint8_t>(std::min(255, (px[i + k] * 255 + a / 2) / a));
    }
    // Only the top-left corner of the upload texture is filled, at the box's size, and then copied
    // to the box's place.
    SDL_Rect dst{0, 0, box.w, box.h};
    SDL_UpdateTexture(upload_, &dst, px.data(), box.w * 4);
    SDL_RenderCopy(r_, upload_, &dst, &box);
}

void DrawListRenderer::DrawName(const std::string& name, const SDL_FRect& box) {
    if (box.w < 4 || box.h < 4 || fontPath_.empty()) return;
    if (!fontOpened_) {
        // Set before the attempt, so a font that fails to open is not tried again for each label.
        fontOpened_ = true;
        font_ = TTF_OpenFontIndex(fontPath_.c_str(), 14, 0);
        if (!font_) WarnOnce("label font", "Renderer: cannot open " + fontPath_ + ": " + TTF_GetError());
    }
    if (!font_) return;
    auto it = names_.find(name);
    if (it == names_.end()) {
        SDL_Texture* t = nullptr;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_, name.c_str(), SDL_Color{255, 255, 255, 255})) {
            t = SDL_CreateTextureFromSurface(r_, s);
            SDL_FreeSurface(s);
        }
        // A failed rendering is stored as null, so it is not repeated either. Entries stay until
        // the destructor.
        it = names_.emplace(name, t).first;
    }
    if (!it->second) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &tw, &th);
    // Shrinks the text to leave a pixel on each side but never enlarges it: text 100 wide in a box
    // 52 wide, with height to spare, gets k = 0.5.
    float k = std::min({1.0f, (box.w - 2) / std::max(1, tw), (box.h - 2) / std::max(1, th)});
    SDL_FRect dst{box.x + (box.w - tw * k) / 2, box.y + (box.h - th * k) / 2, tw * k, th * k};
    SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    // The cached text is white, so tinting it black gives the shadow from the same texture; the
    // tint must be reset before the label itself is drawn.
    SDL_SetTextureColorMod(it->second, 0, 0, 0);
    SDL_FRect shadow{dst.x + 1, dst.y + 1, dst.w, dst.h};
    SDL_RenderCopyF(r_, it->second, nullptr, &shadow);
    SDL_SetTextureColorMod(it->second, 255, 255, 255);
    SDL_RenderCopyF(r_, it->second, nullptr, &dst);
}

}  // namespace engine::sdl
