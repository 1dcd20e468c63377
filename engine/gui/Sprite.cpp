/*
 * Looks a named sprite up in an atlas and turns its pixel rectangle, border and padding into
 * widget sizes, drawing edges and texture coordinates. The geometry methods go through
 * GetAtlasSprite, which searches by name on each call, so no sprite data is held between calls.
 * Without a match the border and padding are zero, OnFill adds no geometry, and Placeholder
 * supplies the text that names what is missing. The setters call MarkAsChanged only when the value
 * differs.
 */
#include "engine/gui/Sprite.h"

#include <mutex>
#include <set>

#include "engine/Log.h"

namespace gui {

namespace {
// The set remembers each key for the life of the process, and insert reports true only the first
// time, so a sprite missing on every frame logs once. The mutex guards the set.
void WarnMissing(const std::string& key) {
    static std::mutex m;
    static std::set<std::string> warned;
    std::lock_guard lock(m);
    if (warned.insert(key).second) engine::Log::Warning("gui: missing sprite '" + key + "'");
}
}  // namespace

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
    if (atlas == atlas_) return;
    atlas_ = std::move(atlas);
    atlasName_ = atlas_ ? atlas_->Name() : std::string();
    MarkAsChanged();
}

void Sprite::SetAtlas(std::string_view name) {
    auto atlas = Atlas::Load(name);
    SetAtlas(atlas);
    // Must come after SetAtlas, which overwrites atlasName_ with the atlas's own name, or with
    // nothing when loading gave null. Placeholder needs the name that was asked for.
    atlasName_ = std::string(name);
}

void Sprite::SetSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    MarkAsChanged();
}

const SpriteData* Sprite::GetAtlasSprite() const {
    if (!atlas_ || spriteName_.empty()) return nullptr;
    return atlas_->GetSprite(spriteName_);
}

std::shared_ptr<Material> Sprite::GetMaterial() const {
    // A material set on the widget wins over the atlas's; MainTexture follows the same order.
    if (material_) return material_;
    return atlas_ ? atlas_->SpriteMaterial() : nullptr;
}

const std::string& Sprite::MainTexture() const {
    // The method returns a reference, so the empty result must be an object that outlives the
    // call.
    static const std::string none;
    if (material_) return material_->MainTexture();
    return atlas_ ? atlas_->Texture() : none;
}

Vector4 Sprite::Border() const {
    const SpriteData* s = GetAtlasSprite();
    if (!s) return {};
    // The order is left, bottom, right, top, matching x, y, z, w of the drawing rectangle; Padding
    // uses it too.
    return {static_cast<float>(s->borderLeft), static_cast<float>(s->borderBottom),
            static_cast<float>(s->borderRight), static_cast<float>(s->borderTop)};
}

Vector4 Sprite::Padding() const {
    const SpriteData* s = GetAtlasSprite();
    if (!s) return {};
    return {static_cast<float>(s->paddingLeft), static_cast<float>(s->paddingBottom),
            static_cast<float>(s->paddingRight), static_cast<float>(s->paddingTop)};
}

Vector4 Sprite::DrawingDimensions() const {
    Vector4 v = Widget::DrawingDimensions();
    const SpriteData* s = GetAtlasSprite();
    if (!s || type_ == Type::Tiled) return ApplyDrawRegion(v);
    float pl = static_cast<float>(s->paddingLeft), pr = static_cast<float>(s->paddingRight);
    float pb = static_cast<float>(s->paddingBottom), pt = static_cast<float>(s->paddingTop);
    float px = PixelSize(), py = PixelSize();
    // These types stretch the whole sprite, so the padding scales with it. A sprite 80 wide with
    // 10 of padding on both sides counts as 100; in a widget 200 wide px is 2 and each side moves
    // in by 20. Other types keep the padding at the atlas's pixel size.
    if (type_ == Type::Simple || type_ == Type::Filled) {
        float w = static_cast<float>(s->width) + pl + pr, h = static_cast<float>(s->height) + pb + pt;
        if (w > 0 && h > 0) {
            px = static_cast<float>(width_) / w;
            py = static_cast<float>(height_) / h;
        }
    }
    bool fh = flip_ == Flip::Horizontally || flip_ == Flip::Both;
    bool fv = flip_ == Flip::Vertically || flip_ == Flip::Both;
    // A mirrored sprite shows its right side on the left, so the paddings swap along with the
    // picture.
    v.x += px * (fh ? pr : pl);
    v.z -= px * (fh ? pl : pr);
    v.y += py * (fv ? pt : pb);
    v.w -= py * (fv ? pb : pt);
    return ApplyDrawRegion(v);
}

void Sprite::MakePixelPerfect() {
    const SpriteData* s = GetAtlasSprite();
    Widget::MakePixelPerfect();
    if (!s || type_ == Type::Tiled) return;
    // A bordered sprite of another type is meant to stretch, so it keeps its current size.
    if (!(type_ == Type::Simple || type_ == Type::Filled || !s->HasBorder())) return;
    float ps = PixelSize();
    int w = RoundToInt(ps * static_cast<float>(s->width + s->paddingLeft + s->paddingRight));
    int h = RoundToInt(ps * static_cast<float>(s->height + s->paddingTop + s->paddingBottom));
    // Odd sizes grow by one, 33 to 34, so that half the size is a whole number.
    if (w & 1) ++w;
    if (h & 1) ++h;
    SetDimensions(w, h);
}

std::string Sprite::Placeholder() const {
    // No name means nothing was asked for, which is not a missing sprite and logs no warning.
    if (spriteName_.empty()) return {};
    if (GetAtlasSprite()) return {};
    std::string key =
        (atlas_ ? atlas_->Name() : (atlasName_.empty() ? std::string("?") : atlasName_)) + "/" + spriteName_;
    WarnMissing(key);
    return key;
}

// Atlas rows count from the top and v from the bottom, hence the 1 minus. A 64x32 sprite at (64,
// 32) in a 256x128 texture gives (0.25, 0.5, 0.5, 0.75). An unknown texture size gives the whole
// texture.
Vector4 Sprite::OuterUV(const SpriteData& s, int tw, int th) {
    if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
    float W = static_cast<float>(tw), H = static_cast<float>(th);
    return {static_cast<float>(s.x) / W, 1.0f - static_cast<float>(s.y + s.height) / H,
            static_cast<float>(s.x + s.width) / W, 1.0f - static_cast<float>(s.y) / H};
}

Vector4 Sprite::InnerUV(const SpriteData& s, int tw, int th) {
    if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
    float W = static_cast<float>(tw), H = static_cast<float>(th);
    return {static_cast<float>(s.x + s.borderLeft) / W,
            1.0f - static_cast<float>(s.y + s.height - s.borderBottom) / H,
            static_cast<float>(s.x + s.width - s.borderRight) / W,
            1.0f - static_cast<float>(s.y + s.borderTop) / H};
}

void Sprite::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    const SpriteData* s = GetAtlasSprite();
    if (!s || !atlas_) return;
    float ps = PixelSize();
    // Size of one repeat of the part inside the border: 64 wide with borders of 8 and 8 at pixel
    // size 0.5 gives 24.
    Vector2 tile{static_cast<float>(s->width - s->borderLeft - s->borderRight) * ps,
                 static_cast<float>(s->height - s->borderTop - s->borderBottom) * ps};
    Fill(verts, uvs, cols, OuterUV(*s, atlas_->Width(), atlas_->Height()),
         InnerUV(*s, atlas_->Width(), atlas_->Height()), tile);
}

}  // namespace gui
