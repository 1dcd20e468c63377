/*
 * Works out the one quad a sprite is drawn as and appends it to the geometry lists. OnFill looks
 * the sprite up, takes the corners from DrawingDimensions and the texture corners from DrawingUVs,
 * and adds four vertices. DrawingDimensions places the image by its spot when SpotMode says so and
 * by the base widget otherwise, then trims the atlas padding and applies the draw region. A flip
 * has to be honoured in both halves: DrawingUVs mirrors the texture, while DrawingDimensions swaps
 * the paddings and reverses the spot's offset.
 */
#include "ui/CustomizeUISprite.h"

#include <limits>

#include "engine/Log.h"

using gui::Vector4;

const gui::SpriteData* CustomizeUISprite::GetAtlasSprite() const {
    if (!atlas_) return nullptr;
    if (!spriteName_.empty()) return atlas_->GetSprite(spriteName_);
    if (atlas_->Sprites().empty()) return nullptr;
    const gui::SpriteData& first = atlas_->Sprites().front();
    if (first.name.empty()) {
        engine::Log::Error(atlas_->Name() + " seems to have a null sprite!");
        return nullptr;
    }
    // The lookup settles the name, as a drawn sprite always has one.
    const_cast<CustomizeUISprite*>(this)->spriteName_ = first.name;
    return &first;
}

void CustomizeUISprite::SetAtlas(std::shared_ptr<gui::Atlas> atlas) {
    gui::Sprite::SetAtlas(std::move(atlas));
    // The argument has been moved from by now, so the test reads the member instead.
    if (spriteName_.empty() && atlas_ && !atlas_->Sprites().empty())
        SetSpriteName(atlas_->Sprites().front().name);
}

void CustomizeUISprite::SetAtlas(std::string_view name) {
    gui::Sprite::SetAtlas(name);
    if (spriteName_.empty() && atlas_ && !atlas_->Sprites().empty())
        SetSpriteName(atlas_->Sprites().front().name);
}

bool CustomizeUISprite::SpotMode() const {
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    return std::abs(mSpotX) > eps || std::abs(mSpotY) > eps;
}

Vector4 CustomizeUISprite::DrawingDimensions() const {
    float w = static_cast<float>(Width()), h = static_cast<float>(Height());
    bool spot = SpotMode();
    Vector4 v = spot ? Vector4{0, 0, w, h} : gui::Widget::DrawingDimensions();
    const gui::SpriteData* s = GetAtlasSprite();
    if (s && type_ != Type::Tiled) {
        float pl = static_cast<float>(s->paddingLeft), pr = static_cast<float>(s->paddingRight);
        float pb = static_cast<float>(s->paddingBottom), pt = static_cast<float>(s->paddingTop);
        float ps = PixelSize();
        if (type_ != Type::Simple && ps != 1) {
            pl = std::round(ps * pl), pr = std::round(ps * pr), pb = std::round(ps * pb),
            pt = std::round(ps * pt);
        }
        float W = static_cast<float>(s->width) + pl + pr, H = static_cast<float>(s->height) + pb + pt;
        float px = 1, py = 1;
        if (W > 0 && H > 0 && (type_ == Type::Simple || type_ == Type::Filled)) {
            // An odd total gains one unit of right or top padding, but W and H keep the old sum:
            // 33 wide drawn at 33 gives px = 1 and a quad of 32.
            if (static_cast<int>(W) & 1) ++pr;
            if (static_cast<int>(H) & 1) ++pt;
            px = w / W;
            py = h / H;
        }
        bool fh = flip_ == Flip::Horizontally || flip_ == Flip::Both;
        bool fv = flip_ == Flip::Vertically || flip_ == Flip::Both;
        if (spot) {
            // With w = 100, W = 50 and mSpotX = 10, px is 2 and the left edge goes to -50 - 20 =
            // -70. The image's centre is then at -20 and the spot, 20 to its right, at 0. Flipped,
            // the edge is at -30 and the mirrored spot lands on 0 too.
            v.x = -w / 2 + (fh ? px * mSpotX : -px * mSpotX);
            v.y = -h / 2 + (fv ? py * mSpotY : -py * mSpotY);
            v.z = v.x + w;
            v.w = v.y + h;
        }
        v.x += px * (fh ? pr : pl);
        v.z -= px * (fh ? pl : pr);
        v.y += py * (fv ? pt : pb);
        v.w -= py * (fv ? pb : pt);
    }
    Vector4 br = atlas_ ? Border() * PixelSize() : Vector4{};
    float fw = br.x + br.z, fhh = br.y + br.w;
    auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    // The border widths narrow both ranges, so a region squeezed to nothing still leaves room for
    // them: from 0 to 100 with fw = 20, x = z = 0.5 gives 40 and 60.
    return {lerp(v.x, v.z - fw, drawRegion_.x), lerp(v.y, v.w - fhh, drawRegion_.y),
            lerp(v.x + fw, v.z, drawRegion_.z), lerp(v.y + fhh, v.w, drawRegion_.w)};
}

Vector4 CustomizeUISprite::DrawingUVs(Vector4 u) const {
    switch (flip_) {
        case Flip::Horizontally:
            return {u.z, u.y, u.x, u.w};
        case Flip::Vertically:
            return {u.x, u.w, u.z, u.y};
        case Flip::Both:
            return {u.z, u.w, u.x, u.y};
        case Flip::Nothing:
            break;
    }
    return u;
}

void CustomizeUISprite::OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                               std::vector<engine::Color>& cols) {
    if (!atlas_ || MainTexture().empty()) return;
    const gui::SpriteData* s = atlas_->GetSprite(spriteName_);
    if (!s) return;
    Vector4 v = DrawingDimensions();
    Vector4 u = DrawingUVs(OuterUV(*s, atlas_->Width(), atlas_->Height()));
    verts.insert(verts.end(), {{v.x, v.y, 0}, {v.x, v.w, 0}, {v.z, v.w, 0}, {v.z, v.y, 0}});
    uvs.insert(uvs.end(), {{u.x, u.y}, {u.x, u.w}, {u.z, u.w}, {u.z, u.y}});
    engine::Color c = DrawingColor();
    if (!applyGradient_) {
        cols.insert(cols.end(), {c, c, c, c});
        return;
    }
    engine::Color bottom = c * gradientBottom_, top = c * gradientTop_;
    // Same corner order as the vertices: bottom left, top left, top right, bottom right.
    cols.insert(cols.end(), {bottom, top, top, bottom});
}
