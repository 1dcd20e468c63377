/*
 * Turns the active panels' widgets into one list of draw calls per frame, cutting geometry to the
 * panels' clip regions on the CPU. Build runs from a hook in the Draw phase: it sorts the panels,
 * works out each panel's clipping, merges neighbouring widgets that share a material and texture,
 * and appends their vertices whole, from a cache or freshly cut. Panels and widgets without a
 * panel register through the Add and Remove methods. The call slots, piece buffers and shader
 * choices outlive a frame so that their memory and results are reused.
 */
#include "engine/gui/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/System.h"
#include "engine/gui/Widget.h"

namespace gui {

namespace {

// Set by Awake and read through Current, which also checks that the renderer belongs to the
// running engine.
engine::Ref<Renderer> g_instance;

// A half-plane: distance(p) = n . p + d, inside where it is >= 0; `soft` > 0 fades the inside
// over that distance from the edge.
struct Edge {
    Vector2 n;
    float d = 0;
    float soft = 0;
    float Distance(Vector2 p) const { return n.x * p.x + n.y * p.y + d; }
};

// Edge i runs from corner i to corner i + 1, and the inside is where all four distances are >= 0.
// `soft` is set when at least one edge fades, which lets hard regions skip the fade work.
struct Region {
    std::array<Edge, 4> edges;
    bool soft = false;
    bool empty = false;  // degenerate: nothing lies inside
};

struct Vtx {
    Vector2 pos;
    Vector2 uv;
    Color col;
};

// A convex piece of a quad. A straight cut adds at most one corner to a convex shape, so the fixed
// array avoids an allocation per piece; ClipPoly stops adding when it is full.
struct Poly {
    std::array<Vtx, 40> v;
    int n = 0;
};

// Copies just the corners in use, not the whole array of 40.
void Assign(Poly& dst, const Poly& src) {
    dst.n = src.n;
    std::copy_n(src.v.begin(), src.n, dst.v.begin());
}

Vtx Mix(const Vtx& a, const Vtx& b, float t) {
    return {Vector2::Lerp(a.pos, b.pos, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.col, b.col, t)};
}

// Keeps the part of `in` where distance - offset >= 0 (or < 0 when `outside`).
void ClipPoly(const Poly& in, const Edge& e, float offset, bool outside, Poly& out) {
    // `out` is emptied before `in` is read, so the two must be different objects; callers cut into
    // a spare Poly and copy back.
    out.n = 0;
    if (in.n == 0) return;
    for (int i = 0; i < in.n; ++i) {
        const Vtx& a = in.v[i];
        const Vtx& b = in.v[(i + 1) % in.n];
        float da = e.Distance(a.pos) - offset, db = e.Distance(b.pos) - offset;
        // Negating both distances swaps the sides. A corner exactly on the line counts as inside
        // both ways, so the two halves of a split share their border without a gap.
        if (outside) da = -da, db = -db;
        bool ina = da >= 0, inb = db >= 0;
        if (ina && out.n < static_cast<int>(out.v.size())) out.v[out.n++] = a;
        // The edge crosses the line, so the crossing point is added with position, uv and colour
        // interpolated alike. With da = 3 and db = -1 it lies at 3 / 4 of the way to b. The
        // divisor can't be zero because just one of the two ends is inside.
        if (ina != inb && out.n < static_cast<int>(out.v.size())) out.v[out.n++] = Mix(a, b, da / (da - db));
    }
    if (out.n < 3) out.n = 0;
}

// Builds the four inward half-planes of a quad whose corners may run in either direction. `area`
// is twice the signed area: the unit square listed as (0,0), (0,1), (1,1), (1,0) gives -2, meaning
// clockwise.
Region MakeRegion(const std::array<Vector2, 4>& q, const float soft[4]) {
    Region r;
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 &a = q[i], &b = q[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f) {
        r.empty = true;
        return r;
    }
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        Vector2 dir = b - a;
        float len = dir.Magnitude();
        // A zero-length edge gets a zero normal, so its distance is 0 everywhere and it cuts
        // nothing away.
        Vector2 n = len > 0 ? Vector2{-dir.y / len, dir.x / len} : Vector2{0, 0};
        // The normal points to the left of the edge, which is inward for counter-clockwise corners
        // only. In the clockwise unit square the left edge yields (-1, 0), turned here into (1,
        // 0).
        if (area < 0) n = -n;
        r.edges[i] = {n, -(n.x * a.x + n.y * a.y), std::max(0.0f, soft[i])};
        if (soft[i] > 0) r.soft = true;
    }
    return r;
}

// Within a region the edge with the strongest fade decides; nested regions multiply. With a
// softness of 10, distances 4 and 7 give 0.4, and an outer region at 0.5 brings the result to 0.2.
float SoftFactor(const std::vector<Region>& regions, Vector2 p) {
    float f = 1;
    for (auto& r : regions) {
        if (!r.soft) continue;
        float m = 1;
        for (auto& e : r.edges)
            if (e.soft > 0) m = std::min(m, std::clamp(e.Distance(p) / e.soft, 0.0f, 1.0f));
        f *= m;
    }
    return f;
}

// Strips what marks a clipped variant, so that ChooseShader can add the marks for the current
// panel without doubling them: "Hidden/Unlit/Text 2" comes back as "Unlit/Text". The digit goes
// first, since it is recognised only at the very end of the name, and at most one prefix is
// removed.
std::string BaseShaderName(std::string name) {
    if (name.empty()) name = Shaders::kDefault;
    if (name == "GUI/Text Shader") name = "Unlit/Text";
    if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '9')
        name.resize(name.size() - 2);
    for (const char* head : {"TibHidden/", "Hidden/"})
        if (name.rfind(head, 0) == 0) {
            name = name.substr(std::char_traits<char>::length(head));
            break;
        }
    for (const char* tail : {" (SoftClip)", " (TextureClip)"}) {
        size_t at = name.find(tail);
        if (at != std::string::npos) name.erase(at, std::char_traits<char>::length(tail));
    }
    return name;
}

// `regions` drives the cutting here, `out` is handed to each clipped draw call, and `vectors` are
// set on the material by name. `regions` and `out` are filled in pairs, in the same order.
struct PanelClip {
    ClipKind kind = ClipKind::None;
    int count = 0;
    std::vector<Region> regions;
    std::vector<ClipRegion> out;
    std::vector<std::pair<std::string, Vector4>> vectors;
    std::string maskTexture;
};

std::array<Vector2, 4> ScreenCorners(const Panel& p) {
    auto c = p.WorldCorners();
    return {XY(c[0]), XY(c[1]), XY(c[2]), XY(c[3])};
}

// Softness is given in the panel's units while the corners are in world space, so it is scaled by
// the length of each transformed axis: a softness of 10 under a scale of 0.5 fades over 5.
void AddRect(PanelClip& clip, const Panel& p, bool soft) {
    Matrix4 m = p.transform().LocalToWorldMatrix();
    float sx = m.MultiplyVector({1, 0, 0}).Magnitude(), sy = m.MultiplyVector({0, 1, 0}).Magnitude();
    Vector2 s = soft ? Vector2{p.ClipSoftness().x * sx, p.ClipSoftness().y * sy} : Vector2{0, 0};
    const float edgeSoft[4] = {s.x, s.y, s.x, s.y};  // left, top, right, bottom
    auto q = ScreenCorners(p);
    clip.regions.push_back(MakeRegion(q, edgeSoft));
    ClipRegion r;
    r.corners = q;
    r.softness = s;
    if (p.GetClipping() == Clipping::TextureMask) r.maskTexture = p.ClipTexture();
    clip.out.push_back(std::move(r));
}

// Texture masks and polygons use the panel's own shape alone and return early. Otherwise a
// positive clip count gathers the rectangles of the panel and its parents. A polygon panel without
// corners keeps its kind but has no regions, which ChooseShader treats as nothing to cut.
PanelClip MakePanelClip(Panel& p) {
    PanelClip clip;
    clip.count = p.ClipCount();
    if (p.GetClipping() == Clipping::TextureMask) {
        clip.kind = ClipKind::TextureMask;
        clip.maskTexture = p.ClipTexture();
        AddRect(clip, p, false);
        clip.vectors.push_back({kClipRangeNames[0], p.FinalClipRegion()});
        clip.vectors.push_back({kClipArgsNames[0], {p.ClipSoftness().x, p.ClipSoftness().y, 0, 0}});
        return clip;
    }
    if (p.GetClipping() == Clipping::Polygon) {
        clip.kind = ClipKind::Polygon;
        if (auto& poly = p.PolygonCorners()) {
            const auto& c = *poly;
            for (int i = 0; i < 4; ++i) {
                // Each edge is stored as start and direction: from (2, 1) to (5, 1) gives (2, 1,
                // 3, 0). These stay in the panel's own space, while the region below uses
                // transformed corners.
                Vector2 a = c[i], b = c[(i + 1) % 4];
                clip.vectors.push_back({kClipRangeNames[i], {a.x, a.y, b.x - a.x, b.y - a.y}});
            }
            Matrix4 m = p.transform().LocalToWorldMatrix();
            std::array<Vector2, 4> q;
            for (int i = 0; i < 4; ++i) q[i] = XY(m.MultiplyPoint({c[i].x, c[i].y, 0}));
            const float none[4] = {0, 0, 0, 0};
            clip.regions.push_back(MakeRegion(q, none));
            ClipRegion r;
            r.corners = q;
            clip.out.push_back(r);
        }
        return clip;
    }
    if (clip.count > 0) {
        clip.kind = ClipKind::SoftClip;
        // Outermost first, so that a nested panel's region comes last.
        std::vector<Panel*> chain;
        for (engine::GameObject* g = p.gameObject(); g; g = g->Parent())
            if (auto* q = g->GetComponent<Panel>())
                if (q->GetClipping() == Clipping::SoftClip || q->GetClipping() == Clipping::TextureMask)
                    chain.push_back(q);
        // The shader vectors go innermost first and stop at four names, whereas the regions after
        // the reverse run outermost first and include the whole chain. The same index therefore
        // means different panels in the two lists.
        for (size_t i = 0; i < chain.size() && i < 4; ++i) {
            clip.vectors.push_back({kClipRangeNames[i], chain[i]->FinalClipRegion()});
            // A texture mask in the chain clips with hard edges, so its softness is passed as zero
            // here and in AddRect below.
            Vector2 s = chain[i]->GetClipping() == Clipping::SoftClip ? chain[i]->ClipSoftness() : Vector2{};
            clip.vectors.push_back({kClipArgsNames[i], {s.x, s.y, 0, 0}});
        }
        std::reverse(chain.begin(), chain.end());
        for (Panel* q : chain) AddRect(clip, *q, q->GetClipping() == Clipping::SoftClip);
    }
    return clip;
}

}  // namespace

// One remembered decision: the first four fields are the key, `shader` and `clip` the result.
struct Renderer::ShaderChoice {
    std::string input;
    ClipKind panelKind;
    int count;
    bool hasRegions;
    std::string shader;
    ClipKind clip;
};

// Scratch memory kept between frames. `pieces` and `split` can be longer than what is in use, so
// loops over them go by a separate count.
struct Renderer::Work {
    std::vector<Poly> pieces;
    std::vector<Poly> split;
    Poly tmp;
    std::vector<ShaderChoice> shaders;  // decisions kept between frames
    std::vector<float> signature;
};

// Finds the shader for a material under a panel's clipping, once per key. "Unlit/Text" with count
// 2 becomes "Hidden/Unlit/Text 2". The reference points into a vector that a later call may grow,
// so use it before calling again.
const Renderer::ShaderChoice& Renderer::ChooseShader(std::string_view input, ClipKind panelKind, int count,
                                                     bool hasRegions, const std::string& panel) {
    for (auto& c : work_->shaders)
        if (c.panelKind == panelKind && c.count == count && c.hasRegions == hasRegions && c.input == input)
            return c;
    std::string base = BaseShaderName(std::string(input));
    ShaderChoice c{std::string(input), panelKind, count, hasRegions, base, ClipKind::None};
    if (panelKind == ClipKind::TextureMask) {
        c.shader = "Hidden/" + base + " (TextureClip)";
        c.clip = ClipKind::TextureMask;
    } else if (panelKind == ClipKind::Polygon) {
        c.shader = "TibHidden/" + base;
        // Without corners the polygon shader is still used, but the geometry is left uncut.
        c.clip = hasRegions ? ClipKind::Polygon : ClipKind::None;
    } else if (count > 0) {
        c.shader = "Hidden/" + base + " " + std::to_string(count);
        c.clip = ClipKind::SoftClip;
    }
    if (!Shaders::Exists(c.shader)) {
        WarnOnce("shader:" + c.shader, "gui: shader '" + c.shader + "' is missing; panel '" + panel +
                                           "' is drawn with '" + Shaders::kDefault + "' and not clipped");
        c.shader = Shaders::kDefault;
        // Clearing the kind also keeps Build from cutting the geometry. The fallback is remembered
        // like any other choice until the list is cleared.
        c.clip = ClipKind::None;
    }
    work_->shaders.push_back(std::move(c));
    return work_->shaders.back();
}

Renderer::Renderer() : work_(std::make_unique<Work>()) {}
// Defined here because destroying the unique_ptr needs the complete Work type.
Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    Renderer* r = g_instance.get();
    // A renderer left from another engine, or one being destroyed, counts as none.
    if (r && (r->engine_ != engine::Engine::Current() || r->IsDestroying())) return nullptr;
    return r;
}

// Requires EnsureSystem to leave a live renderer behind, because the result of Current is
// dereferenced directly.
Renderer& Renderer::Get() {
    detail::EnsureSystem();
    return *Current();
}

void Renderer::Awake() {
    engine_ = engine::Engine::Current();
    g_instance = this;
    // The hook captures a raw `this`, so it must be removed in OnDestroy before the object goes
    // away.
    hook_ = engine_->AddPhaseHook(engine::FramePhase::Draw, [this] { Build(); });
}

void Renderer::OnDestroy() {
    if (engine_ && hook_) engine_->RemovePhaseHook(hook_);
    hook_ = 0;
    // Cleared only if it still points here, so a renderer that has since taken over stays
    // registered.
    if (g_instance.get() == this) g_instance.Reset();
}

void Renderer::AddPanel(Panel* p) {
    for (auto& r : panels_)
        if (r.get() == p) return;
    // The number breaks ties between panels of equal depth and also identifies the panel in each
    // widget's clip cache. Adding a registered panel again keeps its number; removing and
    // re-adding gives a new, later one.
    p->order_ = nextPanelOrder_++;
    panels_.emplace_back(p);
}

void Renderer::RemovePanel(Panel* p) {
    // Dead references are swept out along the way.
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(), [&](auto& r) { return !r || r.get() == p; }),
                  panels_.end());
}

void Renderer::AddOrphan(Widget* w) {
    for (auto& r : orphans_)
        if (r.get() == w) return;
    orphans_.emplace_back(w);
}

void Renderer::RemoveOrphan(Widget* w) {
    orphans_.erase(
        std::remove_if(orphans_.begin(), orphans_.end(), [&](auto& r) { return !r || r.get() == w; }),
        orphans_.end());
}

// Returns the drawable panels by rising depth, then by registration. The pointers are plain and
// meant for the current frame; panels_ itself keeps its order.
std::vector<Panel*> Renderer::SortedPanels() {
    std::vector<Panel*> out;
    out.reserve(panels_.size());
    for (auto& r : panels_)
        if (Panel* p = r.get(); p && !p->IsDestroying() && p->IsActiveAndEnabled()) out.push_back(p);
    std::stable_sort(out.begin(), out.end(), [](Panel* a, Panel* b) {
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        return a->order_ < b->order_;
    });
    return out;
}

void Renderer::WarnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) engine::Log::Warning(text);
}

// Hands out the next call slot, reusing last frame's so that its vectors keep their capacity.
// Fields not reset here must be set by Build. Growing the list can move earlier calls, so a
// pointer to one is not valid after this returns.
DrawCall& Renderer::NewCall() {
    if (used_ < list_.calls.size()) {
        DrawCall& c = list_.calls[used_++];
        c.vertices.clear();
        c.indices.clear();
        c.clipRegions.clear();
        c.placeholder.clear();
        c.widgetCount = 0;
        return c;
    }
    list_.calls.emplace_back();
    ++used_;
    return list_.calls.back();
}

const DrawList& Renderer::Build() {
    // Registered shaders may change between frames (a test takes one away); decide again then.
    if (work_->shaders.size() > 64 || Shaders::Version() != shaderVersion_) {
        // Done before the first ChooseShader of the frame, while no reference to a choice is held.
        work_->shaders.clear();
        shaderVersion_ = Shaders::Version();
    }
    Root::UpdateAll();
    list_.screenSize = engine::Application::ScreenSize();
    list_.frame = engine::Time::FrameCount();
    used_ = 0;
    // Widgets without a panel are retried only when the generation has moved. It is stored before
    // linking, so a change made while linking causes another try next frame.
    if (orphanGeneration_ != detail::Generation() && !orphans_.empty()) {
        orphanGeneration_ = detail::Generation();
        // The loop runs over a copy because AddOrphan or RemoveOrphan, if reached from LinkPanel,
        // would change orphans_ under it.
        std::vector<engine::Ref<Widget>> copy = orphans_;
        for (auto& r : copy)
            if (Widget* w = r.get(); w && !w->IsDestroying() && w->IsActiveAndEnabled()) w->LinkPanel();
        orphans_.erase(std::remove_if(orphans_.begin(), orphans_.end(),
                                      [](auto& r) { return !r || r->IsDestroying() || r->inPanel_; }),
                       orphans_.end());
    }
    // Counts drawn widgets across all panels, so a higher rank is drawn later; -1 means not drawn.
    int rank = 0;
    std::vector<Panel*> panels = SortedPanels();
    for (auto& r : orphans_)
        if (r) r->drawRank_ = -1;

    for (Panel* panel : panels) {
        panel->PrepareWidgets();
        panel->UpdatePolygon();
        bool panelVisible = panel->FinalAlpha() > 0.001f;
        PanelClip clip = MakePanelClip(*panel);
        {
            // The clipping flattened to floats, compared exactly with last frame's. A difference
            // raises clipGeneration_, which makes the cached cuts of the panel's widgets stale. A
            // moving parent counts too, since its rectangle is among the regions.
            auto& sig = work_->signature;
            sig.clear();
            sig.push_back(static_cast<float>(clip.kind));
            sig.push_back(static_cast<float>(clip.count));
            for (auto& r : clip.regions)
                for (auto& e : r.edges)
                    sig.insert(sig.end(), {e.n.x, e.n.y, e.d, e.soft, r.empty ? 1.0f : 0.0f});
            if (sig != panel->clipSignature_) {
                panel->clipSignature_ = sig;
                ++panel->clipGeneration_;
            }
        }
        const std::string& panelName = panel->Name();

        // Starts afresh for each panel, so a call holds widgets of one panel only.
        DrawCall* call = nullptr;
        const Material* callMaterial = nullptr;
        std::string callTexture;
        bool callPremultiplied = false;
        ClipKind callKind = ClipKind::None;

        for (auto& ref : panel->widgets_) {
            Widget* w = ref.get();
            if (!w || w->IsDestroying() || !w->IsActiveAndEnabled()) continue;
            w->drawRank_ = -1;
            if (!panelVisible) continue;
            w->UpdateGeometry();
            if (w->geometry_.Empty()) continue;
            if (std::fabs(w->screenZ_) > depthRange_) continue;
            w->drawRank_ = rank++;

            std::shared_ptr<Material> own = w->GetMaterial();
            static const std::string noTexture;
            const std::string& texture = w->placeholder_.empty() ? w->MainTexture() : noTexture;
            bool premultiplied = w->PremultipliedAlpha();
            // Only neighbours in the list merge, which preserves the drawing order: textures A, A,
            // B, A give three calls. A widget with a placeholder gets a call to itself, and the
            // next one starts another.
            bool startNew = !call || !w->placeholder_.empty() || !call->placeholder.empty() ||
                            own.get() != callMaterial || texture != callTexture ||
                            premultiplied != callPremultiplied;
            if (startNew) {
                call = &NewCall();
                callMaterial = own.get();
                callTexture = texture;
                callPremultiplied = premultiplied;
                call->panel = panelName;
                call->panelDepth = panel->Depth();
                call->depthMin = call->depthMax = w->Depth();
                call->texture = texture;
                call->atlas = w->AtlasName();
                call->premultipliedAlpha = premultiplied;
                call->placeholder = w->placeholder_;
                // The material: the base shader turned into the one for the panel's clipping.
                const ShaderChoice& choice =
                    ChooseShader(own ? own->ShaderName() : std::string_view(w->DefaultShader()), clip.kind,
                                 clip.count, !clip.regions.empty(), panelName);
                const std::string& shader = choice.shader;
                ClipKind kind = choice.clip;
                call->material.SetShaderName(shader);
                call->material.SetMainTexture(texture);
                // A reused slot may carry last frame's properties. The widget's own are copied
                // next and the clip vectors set after them, so that a copied property of the same
                // name doesn't win.
                call->material.ClearProperties();
                if (own) call->material.CopyPropertiesFrom(*own);
                if (kind != ClipKind::None || clip.kind == ClipKind::Polygon)
                    for (auto& [name, v] : clip.vectors) call->material.SetVector(name, v);
                if (kind == ClipKind::TextureMask) call->material.SetTexture("_ClipTex", clip.maskTexture);
                call->clip = kind;
                if (kind != ClipKind::None) call->clipRegions = clip.out;
                callKind = kind;
            }
            call->depthMin = std::min(call->depthMin, w->Depth());
            call->depthMax = std::max(call->depthMax, w->Depth());
            ++call->widgetCount;

            const auto& geo = w->geometry_;
            const auto& screen = w->screen_;
            bool clipping = callKind != ClipKind::None && !clip.regions.empty();
            if (clipping) {
                // A widget whose bounding box lies well inside every region is copied whole.
                Vector2 mn = screen[0].position, mx = mn;
                for (const DrawVertex& v : screen) {
                    mn = {std::min(mn.x, v.position.x), std::min(mn.y, v.position.y)};
                    mx = {std::max(mx.x, v.position.x), std::max(mx.y, v.position.y)};
                }
                const Vector2 box[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
                bool inside = true;
                for (auto& region : clip.regions) {
                    if (region.empty) inside = false;
                    // Corners must lie beyond the fade width, not merely inside: with a softness
                    // of 10, a corner at distance 8 still needs fading. Testing the box's four
                    // corners is enough because each edge is a straight line.
                    for (auto& e : region.edges)
                        for (const Vector2& c : box)
                            if (e.Distance(c) < std::max(e.soft, 0.0f)) inside = false;
                }
                clipping = !inside;
            }
            if (!clipping) {
                // Rounded down to whole quads: 10 vertices give 8, hence 12 indices.
                size_t n = screen.size() & ~size_t(3);
                uint32_t base = static_cast<uint32_t>(call->vertices.size());
                call->vertices.insert(call->vertices.end(), screen.begin(),
                                      screen.begin() + static_cast<long>(n));
                size_t ib = call->indices.size();
                call->indices.resize(ib + n / 4 * 6);
                // Taken after the resize, which may move the array.
                uint32_t* idx = call->indices.data() + ib;
                for (uint32_t q = 0; q < n; q += 4, idx += 6) {
                    idx[0] = base + q, idx[1] = base + q + 1, idx[2] = base + q + 2;
                    idx[3] = base + q + 2, idx[4] = base + q + 3, idx[5] = base + q;
                }
                continue;
            }
            // Holds the widget's last cut geometry with indices counted from its own first vertex,
            // so it can be appended to any call by adding the base. Generations are counted per
            // panel, so two panels can share a number; the panel order in the key tells them
            // apart.
            auto& cache = w->clipCache_;
            if (cache.valid && cache.screenVersion == w->screenVersion_ &&
                cache.clipGeneration == panel->clipGeneration_ && cache.panelOrder == panel->order_ &&
                cache.kind == callKind) {
                uint32_t base = static_cast<uint32_t>(call->vertices.size());
                call->vertices.insert(call->vertices.end(), cache.verts.begin(), cache.verts.end());
                size_t ib = call->indices.size();
                call->indices.resize(ib + cache.indices.size());
                for (size_t k = 0; k < cache.indices.size(); ++k)
                    call->indices[ib + k] = base + cache.indices[k];
                continue;
            }
            const size_t firstVertex = call->vertices.size(), firstIndex = call->indices.size();
            // Positions come from `screen`, so it must hold at least as many vertices as
            // geo.verts.
            for (size_t q = 0; q + 3 < geo.verts.size(); q += 4) {
                bool whole = true;
                if (clipping) {
                    bool dropped = false;
                    for (auto& region : clip.regions) {
                        if (region.empty) {
                            dropped = true;
                            break;
                        }
                        for (auto& e : region.edges) {
                            float mn = 1e30f, mx = -1e30f;
                            for (int k = 0; k < 4; ++k) {
                                float d = e.Distance(screen[q + k].position);
                                mn = std::min(mn, d);
                                mx = std::max(mx, d);
                            }
                            // All four corners lie behind the same edge. A quad that misses the
                            // region only diagonally passes this test and is cut to nothing
                            // further down.
                            if (mx < 0) dropped = true;
                            // One corner in the fade is enough to need splitting. A quad that
                            // stays whole would get a fade factor of 1, so it is copied unchanged.
                            if (mn < e.soft || mn < 0) whole = false;
                        }
                        if (dropped) break;
                    }
                    if (dropped) continue;
                }
                uint32_t base = static_cast<uint32_t>(call->vertices.size());
                if (whole) {
                    call->vertices.insert(call->vertices.end(), screen.begin() + static_cast<long>(q),
                                          screen.begin() + static_cast<long>(q + 4));
                    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) call->indices.push_back(base + i);
                    continue;
                }
                // Cut the quad to every region; split it where the fades begin, so that the fade is
                // linear inside each piece. The piece buffers are kept between quads.
                auto& pieces = work_->pieces;
                auto& split = work_->split;
                Poly& tmp = work_->tmp;
                // The number of pieces in use; entries past it are left over from earlier quads.
                size_t np = 1;
                if (pieces.size() < 1) pieces.resize(1);
                pieces[0].n = 4;
                for (int k = 0; k < 4; ++k)
                    pieces[0].v[k] = {screen[q + k].position, screen[q + k].uv, screen[q + k].color};
                for (auto& region : clip.regions) {
                    // The hard cut comes first for every edge, so the fade splits work only on
                    // what lies inside the region.
                    for (auto& e : region.edges)
                        for (size_t i = 0; i < np; ++i) {
                            ClipPoly(pieces[i], e, 0, false, tmp);
                            Assign(pieces[i], tmp);
                        }
                    if (callKind != ClipKind::SoftClip || !region.soft) continue;
                    for (auto& e : region.edges) {
                        if (e.soft <= 0) continue;
                        size_t ns = 0;
                        // Each piece yields at most two parts, so this is room enough for the
                        // pass.
                        if (split.size() < np * 2) split.resize(np * 2);
                        for (size_t i = 0; i < np; ++i) {
                            if (pieces[i].n == 0) continue;
                            // With a softness of 10, a piece reaching from distance 0 to 50
                            // becomes a fading part from 0 to 10 and a solid part from 10 to 50.
                            for (bool outside : {false, true}) {
                                ClipPoly(pieces[i], e, e.soft, outside, tmp);
                                if (tmp.n) Assign(split[ns++], tmp);
                            }
                        }
                        // Swapping makes the parts the input for the next edge without copying
                        // them.
                        pieces.swap(split);
                        np = ns;
                    }
                }
                for (size_t i = 0; i < np; ++i) {
                    const Poly& piece = pieces[i];
                    if (piece.n < 3) continue;
                    uint32_t b = static_cast<uint32_t>(call->vertices.size());
                    for (int k = 0; k < piece.n; ++k) {
                        Vtx v = piece.v[k];
                        if (callKind == ClipKind::SoftClip) {
                            float f = SoftFactor(clip.regions, v.pos);
                            v.col.a *= f;
                            // Premultiplied colour already contains alpha, so it must shrink with
                            // it; otherwise the faded border would look too bright.
                            if (premultiplied) v.col.r *= f, v.col.g *= f, v.col.b *= f;
                        }
                        call->vertices.push_back({v.pos, v.uv, v.col});
                    }
                    // A fan from the first corner, valid because the piece is convex: 5 corners
                    // give 3 triangles.
                    for (int k = 1; k + 1 < piece.n; ++k) {
                        call->indices.push_back(b);
                        call->indices.push_back(b + k);
                        call->indices.push_back(b + k + 1);
                    }
                }
            }
            // Stores everything this widget appended, even when that is nothing, so a fully cut
            // widget is not cut again until its key changes.
            cache.verts.assign(call->vertices.begin() + static_cast<long>(firstVertex), call->vertices.end());
            cache.indices.resize(call->indices.size() - firstIndex);
            // Indices become relative to the widget: with firstVertex 100, index 103 is stored as
            // 3.
            for (size_t k = 0; k < cache.indices.size(); ++k)
                cache.indices[k] = call->indices[firstIndex + k] - static_cast<uint32_t>(firstVertex);
            cache.valid = true;
            cache.screenVersion = w->screenVersion_;
            cache.clipGeneration = panel->clipGeneration_;
            cache.panelOrder = panel->order_;
            cache.kind = callKind;
        }
    }
    // Drops the slots that a busier earlier frame left behind the calls used now.
    list_.calls.resize(used_);
    // A call whose every quad was cut away draws nothing; drop it.
    list_.calls.erase(std::remove_if(list_.calls.begin(), list_.calls.end(),
                                     [](const DrawCall& c) { return c.indices.empty(); }),
                      list_.calls.end());
    // Matches the count to the list again after the removal.
    used_ = list_.calls.size();
    return list_;
}

}  // namespace gui
