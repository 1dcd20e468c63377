/*
 * Paints interface pictures, players, flags, cards and a ball field onto a Canvas out of simple
 * shapes. DrawStyled is driven by a JSON entry: it reads the common keys, then a chain of tests on
 * "style" draws the picture inline or passes it to a helper such as DrawFigure or DrawGround.
 * DrawNamedBox, DrawCard, DrawFlag and DrawGood are entry points of their own that take plain
 * arguments and share the same helpers. Shapes are composited in call order, so the order of the
 * calls is the layering, back to front. Sizes come mostly from the canvas width and height, with y
 * growing downward, and nothing is remembered between calls.
 */
#include "tools/artgen/Styles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace artgen {

namespace {

using nlohmann::json;

constexpr float kPi = 3.14159265358979f;
const Color kInk = ParseColor("#1e232b");
const Color kWhite{1, 1, 1, 1};

// The fallback covers a missing key, a value that is not a string and, through ParseColor, text
// that is not a colour.
Color Get(const json& s, const char* key, Color fallback) {
    auto it = s.find(key);
    if (it == s.end() || !it->is_string()) return fallback;
    return ParseColor(it->get<std::string>(), fallback);
}
std::string Str(const json& s, const char* key, std::string fallback = "") {
    auto it = s.find(key);
    return it != s.end() && it->is_string() ? it->get<std::string>() : fallback;
}
float Num(const json& s, const char* key, float fallback) {
    auto it = s.find(key);
    return it != s.end() && it->is_number() ? it->get<float>() : fallback;
}

// Angles are in degrees with 0 pointing down the screen, 90 right and 180 up, so a limb hanging
// straight down has angle 0. This is why sine gives x and cosine gives y. Negating an angle
// mirrors the direction left to right.
Vec Dir(float deg) {
    float r = deg * kPi / 180.0f;
    return {std::sin(r), std::cos(r)};
}
// With a unit vector from Dir as b, k is the distance to move in canvas or figure units.
Vec Add(Vec a, Vec b, float k = 1) {
    return {a.x + b.x * k, a.y + b.y * k};
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The common look of text on these pictures: bold with a dark outline, thinner below size 20 so
// small letters do not fill up. The size is cut to a whole number, and maxWidth 0 means the text
// is never shrunk.
TextStyle Label(float size, Color color = kWhite, float maxWidth = 0) {
    TextStyle t;
    t.size = static_cast<int>(size);
    t.color = color;
    t.outline = kInk.WithAlpha(0.85f);
    t.outlineWidth = size >= 20 ? 2 : 1;
    t.bold = true;
    t.maxWidth = maxWidth;
    return t;
}

// A glossy pill or panel: the base colour, a lighter top half and a dark rim.
void Glossy(Canvas& c, float x0, float y0, float x1, float y1, float r, Color color) {
    Color rim = color.Scaled(0.55f);
    c.RoundRect(x0, y0 + 2, x1, y1, r, rim);  // drop edge
    c.RoundRect(x0, y0, x1, y1 - 3, r, rim);  // rim
    // Inset by 2 with the radius reduced by the same 2, which keeps the rim equally wide round the
    // corners.
    c.RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 5, r - 2, color);
    // The highlight stops just above the middle. Its alpha falls in a straight line from 0.35 at
    // y0 to 0 here, and the max below keeps a very flat shape from dividing by zero or by a
    // negative height.
    float mid = (y0 + y1) / 2 - 2;
    c.FillShaded(
        x0 + 4, y0 + 4, x1 - 4, mid,
        [=](Vec p) { return SdRoundRect(p, x0 + 4, y0 + 4, x1 - 4, mid, r - 4); },
        [=](Vec p) { return kWhite.WithAlpha(0.35f * (1 - (p.y - y0) / std::max(1.0f, mid - y0))); });
}

// ---------------------------------------------------------------- figures

struct Pose {
    // Lean is in degrees, positive to the right. Crouch and bob are in figure units and are added
    // to the hip's y, so positive values lower the body and a negative bob lifts it.
    float lean = 0, crouch = 0, bob = 0;
    // Thigh angles are absolute, in the sense of Dir; a shin angle is added to its thigh's angle,
    // so 0 means a straight leg. Upper arms and forearms work the same way.
    float thighB = -8, shinB = 0, thighF = 8, shinF = 0;       // back and front leg
    float upperB = -15, foreB = 10, upperF = 15, foreF = -10;  // back and front arm
    float bat = -999;                                          // bat angle from the front hand; -999 none
    bool glove = false;
    bool faceAway = false;
};

// Gives the joint angles of a named pose at time t, where 0..1 runs through the animation once.
// The role only changes the idle stance and the glove flag. A name not listed here keeps the
// defaults of Pose, a plain standing figure.
Pose MakePose(const std::string& pose, const std::string& role, float t) {
    Pose p;
    // One full sine cycle over t, so poses built on s are back at their start when t reaches 1.
    // One-way movements use t itself.
    float s = std::sin(2 * kPi * t);
    bool mirror = false;
    std::string name = pose;
    // There is no separate left run: the right run is built and all its angles are negated at the
    // end.
    if (name == "run_left") name = "run_right", mirror = true;
    p.glove = role != "hitter" && role != "runner";
    if (name == "idle") {
        p.bob = s;
        p.upperB = -15 + 3 * s, p.upperF = 15 - 3 * s;
        if (role == "hitter") {
            p.lean = 8, p.crouch = 3, p.thighB = -18, p.thighF = 18, p.shinB = 8, p.shinF = -8;
            // Both hands are raised close together so that they seem to share the bat, which is
            // drawn from the front hand only.
            p.upperB = 150 + 4 * s, p.foreB = 40, p.upperF = 140 + 4 * s, p.foreF = 50, p.bat = 200 + 6 * s;
        } else if (role == "pitcher") {
            p.upperB = -10, p.upperF = 40 + 4 * s, p.foreF = 80;
        }
    } else if (name == "swing") {
        // One angle drives the whole swing: the arms stay 10 degrees apart and the bat 80 degrees
        // ahead of the front arm. At t = 0.5 the angle is -20, so the bat points at 60.
        float a = Lerp(-150, 110, t);
        p.lean = Lerp(0, 20, t), p.crouch = 3;
        p.thighB = -20, p.thighF = 20, p.shinB = 10, p.shinF = -5;
        p.upperB = a - 10, p.foreB = 20, p.upperF = a, p.foreF = 20, p.bat = a + 80;
    } else if (name == "bunt") {
        p.lean = 15, p.crouch = 6, p.thighB = -20, p.thighF = 25, p.shinB = 15, p.shinF = -15;
        p.upperB = 95 + 4 * s, p.foreB = 20, p.upperF = 105 + 4 * s, p.foreF = 10, p.bat = 90;
    } else if (name == "hurt") {
        p.lean = -15 - 15 * t, p.thighB = -10, p.thighF = 20, p.shinF = -20;
        p.upperB = -160, p.foreB = 20, p.upperF = 160, p.foreF = -20;
    } else if (name == "throw" || name == "throw_side") {
        bool side = name == "throw_side";
        p.lean = Lerp(-10, side ? 30 : 25, t);
        // The front leg starts lifted with the knee bent and comes down straight as the step is
        // finished.
        p.thighB = -15, p.thighF = Lerp(60, 20, t), p.shinF = Lerp(-70, 0, t);
        // The throwing arm turns from -100 through -180, straight up, to -260 overhand or -230
        // from the side. The value must pass through -180 for the arm to go over the shoulder and
        // not under it.
        p.upperB = -100 - (side ? 130 : 160) * t, p.foreB = side ? 10 : -30;
        p.upperF = Lerp(110, 30, t), p.foreF = 30;
        p.glove = true;
    } else if (name == "crouch" || name == "crouch_catch" || name == "miss") {
        // Thighs almost level with the shins folded back under them: 70 - 120 leaves the back shin
        // at -50. The three poses share this squat, and the lines below replace only the lean and
        // the front arm.
        p.crouch = 16, p.lean = 18, p.thighB = 70, p.shinB = -120, p.thighF = 80, p.shinF = -125;
        p.upperB = 40, p.foreB = 20, p.upperF = 70 + 3 * s, p.foreF = 30;
        if (name == "crouch_catch") p.upperF = Lerp(80, 130, t), p.foreF = 20;
        if (name == "miss") p.lean = 18 - 30 * t, p.upperF = 90 + 70 * t, p.foreF = 10;
        p.glove = true;
    } else if (name == "run_right" || name == "run_up" || name == "run_down") {
        float amp = name == "run_right" ? 40 : 25;
        // The body rises twice per cycle, once for each stride, because the sign of s is dropped.
        p.lean = name == "run_right" ? 15 : 0, p.bob = -2 * std::fabs(s);
        // The knee folds only while its leg is behind. At s = 1 the front thigh is at 40 with the
        // shin at -10; at s = -1 the thigh is at -40 and the shin folds to -55. The back leg does
        // the same half a cycle later.
        p.thighF = amp * s, p.shinF = -45 * std::max(0.0f, -s) - 10;
        p.thighB = -amp * s, p.shinB = -45 * std::max(0.0f, s) - 10;
        // Each arm swings against the leg on its own side.
        p.upperF = -35 * s, p.foreF = 70, p.upperB = 35 * s, p.foreB = 70;
        p.faceAway = name == "run_up";
    } else if (name == "slide") {
        // The body lies back while both legs reach forward, and the large crouch brings the hip
        // close to the ground.
        p.lean = -60, p.crouch = 20, p.thighB = 85, p.shinB = 0, p.thighF = 75, p.shinF = 20;
        p.upperB = -140, p.foreB = 20, p.upperF = 150 - 10 * t, p.foreF = 10;
    } else if (name == "catch_high") {
        // A jump: the hip rises by up to 8 units at t = 0.5 and is back down at t = 1.
        p.bob = -8 * std::sin(kPi * t), p.thighB = -12, p.thighF = 12, p.shinB = 10, p.shinF = -10;
        p.upperB = -165, p.foreB = 5, p.upperF = 170, p.foreF = -5;
    } else if (name == "catch_low" || name == "catch_low_side") {
        p.lean = 40, p.crouch = 10, p.thighB = -10, p.thighF = 50, p.shinF = -60, p.shinB = 10;
        p.upperB = 20, p.foreB = 10, p.upperF = name == "catch_low" ? 30 + 5 * s : 70 + 5 * s, p.foreF = 10;
    } else if (name == "catch_mid_left" || name == "catch_mid_right") {
        // The sign mirrors lean and arms, so the two sides share one set of numbers; the legs are
        // symmetric already.
        float side = name == "catch_mid_left" ? -1.0f : 1.0f;
        p.lean = 15 * side, p.thighB = -20, p.thighF = 20;
        p.upperB = side * (70 + 5 * s), p.foreB = side * 10, p.upperF = side * (95 + 5 * s),
        p.foreF = side * 5;
    }
    if (mirror) {
        p.lean = -p.lean;
        for (float* a : {&p.thighB, &p.shinB, &p.thighF, &p.shinF, &p.upperB, &p.foreB, &p.upperF, &p.foreF})
            *a = -*a;
        // The marker for "no bat" must keep its exact value, since DrawFigure compares with -999
        // and would draw a bat at 999.
        if (p.bat != -999) p.bat = -p.bat;
    }
    return p;
}

// The dark line goes first and is 1.4 * k wider on each side, so it stays visible as an outline
// round the fill. The radius r is already scaled by the caller; k is needed only for the outline.
// Line takes a full width, hence the doubling.
void Limb(Canvas& c, Vec a, Vec b, float r, Color fill, float k) {
    c.Line(a, b, (r + 1.4f * k) * 2, kInk);
    c.Line(a, b, r * 2, fill);
}

// A baseball player as a simple figure in a 64 x 96 box (scaled by k), feet at the bottom.
void DrawFigure(Canvas& c, float ox, float oy, float k, const std::string& role, const std::string& pose,
                float t) {
    Pose p = MakePose(pose, role, t);
    const Color uniform = ParseColor("#f3f3f0");
    const Color shade = ParseColor("#c9ccd2");
    const Color accent = role == "catcher" ? ParseColor("#3c4450") : ParseColor("#2f5fa8");
    const Color skin = ParseColor("#f1c27d");
    const Color leather = ParseColor("#8a5a2b");
    // Joints are worked out in unscaled figure units and converted only when drawn; radii and
    // widths have to be multiplied by k separately.
    auto P = [&](Vec v) { return Vec{ox + v.x * k, oy + v.y * k}; };
    // With straight legs of 15 + 15 units the feet come to about y = 88, leaving room in the
    // 96-unit box for the thickness of the shoes.
    Vec hip{32, 58 + p.crouch + p.bob};
    // Shoulder and head lie on one line from the hip, 20 and 31 units up, so a lean turns the
    // whole upper body about the hip.
    Vec shoulder = Add(hip, Dir(180 - p.lean), 20);
    Vec head = Add(hip, Dir(180 - p.lean), 31);
    auto leg = [&](float thigh, float shin, Color col) {
        Vec knee = Add(hip, Dir(thigh), 15), foot = Add(knee, Dir(thigh + shin), 15);
        Limb(c, P(hip), P(knee), 3.2f * k, col, k);
        Limb(c, P(knee), P(foot), 3.0f * k, col, k);
        // The toe points the way the figure leans, right when it is upright; visor and eye follow
        // the same rule below.
        Vec toe = Add(foot, Dir(90 * (p.lean < 0 ? -1.0f : 1.0f)), 3);
        Limb(c, P(foot), P(toe), 2.6f * k, kInk, k);
    };
    auto arm = [&](float upper, float fore, Color col, bool front) {
        Vec elbow = Add(shoulder, Dir(upper), 11), hand = Add(elbow, Dir(upper + fore), 11);
        Limb(c, P(shoulder), P(elbow), 2.6f * k, col, k);
        Limb(c, P(elbow), P(hand), 2.4f * k, col, k);
        // Only the front arm may hold the bat or the glove, so neither is drawn twice.
        if (front && p.bat != -999) {
            Vec tip = Add(hand, Dir(p.bat), 24);
            c.Line(P(hand), P(tip), 4.5f * k, kInk);
            // The wood starts 4 units from the hand, which leaves the first part of the dark line
            // showing as a grip.
            c.Line(P(Add(hand, Dir(p.bat), 4)), P(tip), 3.2f * k, ParseColor("#c8915a"));
        }
        // The role is tested again because throw and crouch poses set the glove flag for every
        // role; hitters and runners get a bare hand.
        if (front && p.glove && role != "hitter" && role != "runner") {
            c.CircleOutlined(P(hand).x, P(hand).y, 4.5f * k, leather, kInk, 1.2f * k);
        } else {
            c.Circle(P(hand).x, P(hand).y, 2.4f * k, skin);
        }
    };
    // From here the order is the depth order: far leg and arm in the shaded colour, torso, near
    // leg, head, and last the near arm, so that bat or glove lies over everything else.
    leg(p.thighB, p.shinB, shade);
    arm(p.upperB, p.foreB, shade, false);
    Limb(c, P(hip), P(shoulder), 6.0f * k, uniform, k);
    c.Line(P(Add(hip, Dir(180 - p.lean), 1)), P(Add(hip, Dir(180 - p.lean), 2.5f)), 12 * k, accent);  // belt
    leg(p.thighF, p.shinF, uniform);
    // Head with cap (or helmet / mask).
    Vec h = P(head);
    // Seen from behind there is no face, so the whole head takes the cap colour and the eye and
    // mask are left out.
    c.CircleOutlined(h.x, h.y, 7.5f * k, p.faceAway ? accent : skin, kInk, 1.4f * k);
    float dir = p.lean < 0 ? -1.0f : 1.0f;
    c.Fill(
        h.x - 8 * k, h.y - 9 * k, h.x + 8 * k, h.y,
        [&](Vec q) { return std::max(SdCircle(q, h, 7.8f * k), q.y - (h.y - 1.5f * k)); }, accent);
    c.Line({h.x, h.y - 1.5f * k}, {h.x + dir * 10 * k, h.y - 1.5f * k}, 2.6f * k, accent);  // visor
    if (!p.faceAway) c.Circle(h.x + dir * 3.5f * k, h.y + 1.5f * k, 1.1f * k, kInk);
    if (role == "catcher" && !p.faceAway) {
        c.Line({h.x + dir * 2 * k, h.y - 1 * k}, {h.x + dir * 2 * k, h.y + 6 * k}, 1.2f * k, kInk);
        c.Line({h.x + dir * 5 * k, h.y - 1 * k}, {h.x + dir * 5 * k, h.y + 6 * k}, 1.2f * k, kInk);
    }
    arm(p.upperF, p.foreF, uniform, true);
}

// ---------------------------------------------------------------- small pictures

void DrawCoin(Canvas& c, float cx, float cy, float r, Color col, Color edge) {
    // The rim ellipse sits 0.28 r lower, so only its bottom edge shows and reads as the thickness
    // of the coin.
    c.Ellipse(cx, cy + r * 0.28f, r, r * 0.62f, edge);
    c.Ellipse(cx, cy, r, r * 0.62f, col);
    c.Ellipse(cx, cy, r * 0.68f, r * 0.4f, col.Scaled(1.15f));
    // A thin wash of the rim colour tones down the lightened centre so it looks pressed in.
    c.Ellipse(cx, cy, r * 0.68f, r * 0.4f, edge.WithAlpha(0.25f));
}

void DrawGem(Canvas& c, float cx, float cy, float r, Color col, Color edge) {
    // The outline reaches 0.8 r above the centre and a full r below it. The gems case in
    // DrawStyled relies on that lower reach and on the half width r when it fits a row.
    std::vector<Vec> g{{cx - r, cy - r * 0.3f},
                       {cx - r * 0.5f, cy - r * 0.8f},
                       {cx + r * 0.5f, cy - r * 0.8f},
                       {cx + r, cy - r * 0.3f},
                       {cx, cy + r}};
    c.PolygonOutlined(g, col, edge, 1.5f);
    // The two pale triangles are facets: a bright one at the top and a faint one over the left
    // half.
    c.Polygon({{cx - r * 0.5f, cy - r * 0.8f}, {cx + r * 0.5f, cy - r * 0.8f}, {cx, cy - r * 0.3f}},
              kWhite.WithAlpha(0.45f));
    c.Polygon({{cx - r, cy - r * 0.3f}, {cx, cy - r * 0.3f}, {cx, cy + r}}, kWhite.WithAlpha(0.18f));
}

// Ten corners 36 degrees apart, starting straight up, alternating between r and r * inner. With r
// = 10 and inner = 0.45 the notches lie 4.5 from the centre.
std::vector<Vec> StarPoly(float cx, float cy, float r, float inner) {
    std::vector<Vec> v;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + i * kPi / 5;
        float rr = i % 2 ? r * inner : r;
        v.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return v;
}

// Corners run clockwise from the top left, with the point at the bottom.
std::vector<Vec> Homeplate(float cx, float cy, float r) {
    return {
        {cx - r, cy - r}, {cx + r, cy - r}, {cx + r, cy + r * 0.1f}, {cx, cy + r}, {cx - r, cy + r * 0.1f}};
}

// Turn is in radians and enters only through sine and cosine, so a full turn of 2 * pi gives the
// starting picture again.
void DrawBall(Canvas& c, float cx, float cy, float r, float turn) {
    c.CircleOutlined(cx, cy, r, kWhite, ParseColor("#9aa0a8"), 1.2f);
    const Color red = ParseColor("#d8342a");
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 5; ++i) {
            // Five stitches on each of two seams: the offsets run from 0.9 to 1.78 radians either
            // side of turn, mirrored by side.
            float a = turn + side * (0.9f + i * 0.22f);
            float ca = std::cos(a), sa = std::sin(a);
            float cr = r * 0.62f;
            Vec m{cx + side * r * 0.25f * std::cos(turn) + cr * ca * 0.5f, cy + cr * sa};
            c.Line({m.x - 1.3f, m.y - 1.0f}, {m.x + 1.3f, m.y + 1.0f}, 1.0f, red);
        }
    c.Circle(cx - r * 0.35f, cy - r * 0.35f, r * 0.25f, kWhite.WithAlpha(0.7f));
}

// The disc and its shine are drawn for every face and the features depend on the name; an unknown
// name leaves the disc blank. Frame drives small movements, mostly by being odd or even.
void DrawFace(Canvas& c, float cx, float cy, float r, Color col, const std::string& face, int frame) {
    c.CircleOutlined(cx, cy, r, col, col.Scaled(0.55f), 3);
    c.Circle(cx - r * 0.25f, cy - r * 0.35f, r * 0.3f, kWhite.WithAlpha(0.3f));
    float ey = cy - r * 0.15f, ex = r * 0.35f, er = r * 0.1f;
    // The blink falls on frame 2 alone. Its value of 0.25 is under the 0.5 limit in eye, so the
    // eye becomes a flat line there.
    float blink = frame == 2 ? 0.25f : 1.0f;
    auto eye = [&](float x, float open) {
        if (open < 0.5f)
            c.Line({x - er, ey}, {x + er, ey}, er * 0.8f, kInk);
        else
            c.Ellipse(x, ey, er, er * 1.3f * open, kInk);
    };
    float wob = (frame % 2) * r * 0.04f;
    if (face == "smile") {
        eye(cx - ex, blink), eye(cx + ex, blink);
        c.Fill(
            cx - r, cy, cx + r, cy + r,
            [&](Vec p) {
                // Taking the absolute distance to a circle and subtracting 0.06 r gives a ring
                // 0.12 r thick. Adding 100 above the cut line pushes those pixels far outside the
                // shape, so only the lower arc, the smile, is left.
                return std::fabs(SdCircle(p, {cx, cy + r * 0.05f}, r * 0.5f)) - r * 0.06f +
                       (p.y < cy + r * 0.2f ? 100 : 0);
            },
            kInk);
    } else if (face == "laugh") {
        // Two strokes per eye meet at a point on the side nearer the nose, giving squeezed-shut
        // eyes.
        c.Line({cx - ex - er, ey - er}, {cx - ex + er, ey}, er * 0.7f, kInk);
        c.Line({cx - ex - er, ey + er}, {cx - ex + er, ey}, er * 0.7f, kInk);
        c.Line({cx + ex + er, ey - er}, {cx + ex - er, ey}, er * 0.7f, kInk);
        c.Line({cx + ex + er, ey + er}, {cx + ex - er, ey}, er * 0.7f, kInk);
        float open = r * (0.28f + 0.08f * (frame % 2));
        c.Fill(
            cx - r, cy, cx + r, cy + r,
            [&](Vec p) {
                // Overlap of an ellipse with everything below its centre line: an open mouth with
                // a flat top, which opens wider on odd frames.
                return std::max(SdEllipse(p, {cx, cy + r * 0.2f}, r * 0.45f, open), cy + r * 0.2f - p.y);
            },
            ParseColor("#7a1d14"));
    } else if (face == "wink") {
        eye(cx - ex, 1);
        c.Line({cx + ex - er, ey}, {cx + ex + er, ey}, er * 0.8f, kInk);
        c.Line({cx - r * 0.3f, cy + r * 0.35f}, {cx + r * 0.3f, cy + r * 0.3f + wob}, r * 0.08f, kInk);
        c.Ellipse(cx + r * 0.3f, cy + r * 0.48f, r * 0.1f, r * 0.14f, ParseColor("#e0483a"));
    } else if (face == "cry") {
        c.Line({cx - ex - er, ey}, {cx - ex + er, ey + er * 0.5f}, er * 0.7f, kInk);
        c.Line({cx + ex + er, ey}, {cx + ex - er, ey + er * 0.5f}, er * 0.7f, kInk);
        // The tears slide down over four frames and start again: the offsets are 0, 0.12, 0.24 and
        // 0.36 r.
        float drop = (frame % 4) * r * 0.12f;
        c.Ellipse(cx - ex, ey + r * 0.2f + drop, r * 0.07f, r * 0.11f, ParseColor("#46a7ff"));
        c.Ellipse(cx + ex, ey + r * 0.3f + drop, r * 0.07f, r * 0.11f, ParseColor("#46a7ff"));
        c.Fill(
            cx - r, cy, cx + r, cy + r,
            [&](Vec p) {
                // The same ring as for the smile, centred lower and with its lower part pushed
                // out, leaves a downturned arc.
                return std::fabs(SdCircle(p, {cx, cy + r * 0.75f}, r * 0.35f)) - r * 0.06f +
                       (p.y > cy + r * 0.6f ? 100 : 0);
            },
            kInk);
    } else if (face == "angry") {
        c.Line({cx - ex - er * 1.5f, ey - er * 2.2f}, {cx - ex + er * 1.5f, ey - er * 1.2f}, er * 0.7f, kInk);
        c.Line({cx + ex + er * 1.5f, ey - er * 2.2f}, {cx + ex - er * 1.5f, ey - er * 1.2f}, er * 0.7f, kInk);
        eye(cx - ex, 0.8f), eye(cx + ex, 0.8f);
        c.Line({cx - r * 0.3f, cy + r * 0.45f}, {cx + r * 0.3f, cy + r * 0.45f}, r * 0.09f, kInk);
        // A small white puff jumps outward and upward on odd frames.
        float puff = (frame % 2) ? r * 0.1f : 0;
        c.Circle(cx + r * 0.8f + puff, cy - r * 0.85f - puff, r * 0.14f, kWhite.WithAlpha(0.85f));
    } else if (face == "surprise") {
        eye(cx - ex, 1.3f), eye(cx + ex, 1.3f);
        float o = r * (0.16f + 0.04f * (frame % 2));
        c.Ellipse(cx, cy + r * 0.42f, o, o * 1.3f, kInk);
    } else if (face == "cool") {
        c.RoundRect(cx - ex - er * 2.6f, ey - er * 1.6f, cx - ex + er * 2.6f, ey + er * 1.6f, er, kInk);
        c.RoundRect(cx + ex - er * 2.6f, ey - er * 1.6f, cx + ex + er * 2.6f, ey + er * 1.6f, er, kInk);
        c.Line({cx - ex, ey}, {cx + ex, ey}, er * 0.6f, kInk);
        c.Line({cx - ex - er, ey - er * 0.8f}, {cx - ex, ey - er * 0.8f}, er * 0.4f, kWhite.WithAlpha(0.7f));
        c.Line({cx - r * 0.25f, cy + r * 0.45f}, {cx + r * 0.3f, cy + r * 0.35f - wob}, r * 0.08f, kInk);
    } else if (face == "love") {
        // Two circles form the lobes and a triangle the point; all three share one opaque colour,
        // so the overlaps do not show.
        auto heart = [&](float hx, float hy, float hr) {
            c.Circle(hx - hr * 0.5f, hy, hr * 0.55f, ParseColor("#e0483a"));
            c.Circle(hx + hr * 0.5f, hy, hr * 0.55f, ParseColor("#e0483a"));
            c.Polygon({{hx - hr * 1.02f, hy + hr * 0.15f},
                       {hx + hr * 1.02f, hy + hr * 0.15f},
                       {hx, hy + hr * 1.2f}},
                      ParseColor("#e0483a"));
        };
        // Odd frames enlarge the hearts by 15%, which reads as a heartbeat.
        float beat = 1.0f + 0.15f * (frame % 2);
        heart(cx - ex, ey, er * 2.0f * beat), heart(cx + ex, ey, er * 2.0f * beat);
        c.Fill(
            cx - r, cy, cx + r, cy + r,
            [&](Vec p) {
                return std::fabs(SdCircle(p, {cx, cy + r * 0.05f}, r * 0.5f)) - r * 0.06f +
                       (p.y < cy + r * 0.25f ? 100 : 0);
            },
            kInk);
    }
}

// The triangle keeps a margin of 12% of the shorter side, leaving room for the outline. A
// direction other than up, down or left points right.
void DrawArrow(Canvas& c, float w, float h, const std::string& dir, Color col, Color edge) {
    std::vector<Vec> v;
    float m = std::min(w, h) * 0.12f;
    if (dir == "up")
        v = {{w / 2, m}, {w - m, h - m}, {m, h - m}};
    else if (dir == "down")
        v = {{m, m}, {w - m, m}, {w / 2, h - m}};
    else if (dir == "left")
        v = {{m, h / 2}, {w - m, m}, {w - m, h - m}};
    else
        v = {{m, m}, {w - m, h / 2}, {m, h - m}};
    c.PolygonOutlined(v, col, edge, 2);
}

// A round button with the symbol drawn in strokes. A glyph without a case of its own is written as
// text, so single letters and digits work without further code.
void DrawGlyph(Canvas& c, Fonts& fonts, float w, float h, const std::string& glyph, Color col) {
    float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    c.Circle(cx, cy + 2, r, col.Scaled(0.5f));
    c.CircleOutlined(cx, cy, r, col, col.Scaled(0.55f), 2);
    c.Ellipse(cx, cy - r * 0.45f, r * 0.6f, r * 0.3f, kWhite.WithAlpha(0.3f));
    // The strokes scale with the button but stay at least 2 pixels wide so they remain visible at
    // small sizes.
    float k = r * 0.45f, lw = std::max(2.0f, r * 0.22f);
    if (glyph == "x") {
        c.Line({cx - k, cy - k}, {cx + k, cy + k}, lw, kWhite);
        c.Line({cx + k, cy - k}, {cx - k, cy + k}, lw, kWhite);
    } else if (glyph == "+") {
        c.Line({cx - k, cy}, {cx + k, cy}, lw, kWhite);
        c.Line({cx, cy - k}, {cx, cy + k}, lw, kWhite);
    } else if (glyph == "-") {
        c.Line({cx - k, cy}, {cx + k, cy}, lw, kWhite);
    } else if (glyph == "back") {
        c.Line({cx - k, cy}, {cx + k, cy}, lw, kWhite);
        c.Line({cx - k, cy}, {cx, cy - k}, lw, kWhite);
        c.Line({cx - k, cy}, {cx, cy + k}, lw, kWhite);
    } else if (glyph == "gear") {
        // Eight teeth, 45 degrees apart. The white disc drawn next covers their inner ends, and
        // the hole is simply a disc in the button colour on top.
        for (int i = 0; i < 8; ++i) {
            Vec d = Dir(i * 45.0f);
            c.Line({cx + d.x * k * 0.6f, cy + d.y * k * 0.6f}, {cx + d.x * k * 1.25f, cy + d.y * k * 1.25f},
                   lw, kWhite);
        }
        c.Circle(cx, cy, k * 0.95f, kWhite);
        c.Circle(cx, cy, k * 0.4f, col);
    } else {
        c.Text(fonts, glyph, cx, cy, Label(r * 1.2f));
    }
}

void DrawStadiumPicture(Canvas& c, Fonts& fonts, float w, float h, Color theme, const std::string& text) {
    c.RoundRect(0, 0, w, h, 14, kInk);
    c.FillShaded(
        3, 3, w - 3, h - 3, [=](Vec p) { return SdRoundRect(p, 3, 3, w - 3, h - 3, 12); },
        [=](Vec p) {
            // The top 45% is sky and the rest field. With h = 100, y = 22.5 gives t = 0.225,
            // halfway between the two sky colours.
            float t = p.y / h;
            if (t < 0.45f) return ParseColor("#8fd0f5").Mix(ParseColor("#e6f6ff"), t / 0.45f);
            return theme.Mix(theme.Scaled(0.7f), (t - 0.45f) / 0.55f);
        });
    // Stands and the field diamond seen from behind home plate.
    c.Polygon({{8, h * 0.45f}, {w * 0.3f, h * 0.3f}, {w * 0.7f, h * 0.3f}, {w - 8, h * 0.45f}},
              ParseColor("#5b6675").WithAlpha(0.8f));
    // The brown diamond goes down first and the smaller one in the theme colour over it, so the
    // strip left between them forms the base paths.
    c.Polygon({{w / 2, h * 0.48f}, {w * 0.78f, h * 0.66f}, {w / 2, h * 0.86f}, {w * 0.22f, h * 0.66f}},
              ParseColor("#c99a5b"));
    c.Polygon({{w / 2, h * 0.53f}, {w * 0.68f, h * 0.66f}, {w / 2, h * 0.79f}, {w * 0.32f, h * 0.66f}},
              theme);
    for (Vec b :
         {Vec{w / 2, h * 0.5f}, Vec{w * 0.76f, h * 0.66f}, Vec{w * 0.24f, h * 0.66f}, Vec{w / 2, h * 0.84f}})
        c.Rect(b.x - 3, b.y - 3, b.x + 3, b.y + 3, kWhite);
    c.Text(fonts, text, w / 2, h - 16, Label(18, kWhite, w - 16));
}

// A full field seen from above, laid down from the outside in: surroundings, grass, track, fence,
// infield, then lines and bases. Nearly everything is placed from the home plate position and the
// width, so moving home moves the field with it. Colours come from "color" and "edge", the
// surroundings from "theme".
void DrawGround(Canvas& c, const json& s) {
    float w = c.W(), h = c.H();
    Color grass = Get(s, "color", ParseColor("#4caf50"));
    Color dirt = Get(s, "edge", ParseColor("#c99a5b"));
    std::string theme = Str(s, "theme");
    // Outer area: sea, dunes, snow, full red stands or the training ground's empty grey ones.
    Color outer = theme == "seaside"  ? ParseColor("#2f8fd0")
                  : theme == "desert" ? ParseColor("#e7c98e")
                  : theme == "ice"    ? ParseColor("#f4fbff")
                  : theme == "first"  ? ParseColor("#8c3a3f")
                                      : ParseColor("#3f4a58");
    c.VerticalGradient(0, 0, w, h, outer.Scaled(1.1f), outer.Scaled(0.8f));
    if (theme == "seaside")
        for (int i = 0; i < 6; ++i)
            c.Line({0, 40.0f + i * 36}, {w, 52.0f + i * 36}, 3, kWhite.WithAlpha(0.25f));
    if (theme == "first")
        for (int i = 0; i < 8; ++i)
            c.Line({0, 30.0f + i * 34}, {w, 30.0f + i * 34}, 4, kWhite.WithAlpha(0.2f));
    Vec home{w / 2, h * 0.80f};
    float R = w * 0.95f;  // outfield fence radius from home
    // Fair territory: a quarter disc opening upward from home plate, with mowing stripes.
    auto fair = [=](Vec p) {
        // Turns y round so that positive d.y points from home towards the outfield.
        Vec d{p.x - home.x, home.y - p.y};
        float r = std::hypot(d.x, d.y) - R;
        // The foul lines run at 45 degrees, so dividing by the square root of 2 turns these sums
        // into true distances. A point 100 straight up from home gives -70.7, well inside.
        float wedge = std::max(-d.x - d.y, d.x - d.y) / std::sqrt(2.0f);  // inside when both < 0
        // The largest value is the overlap of all three limits: the fence radius, the wedge
        // widened by 60 pixels of foul ground, and a cut 70 pixels below home.
        return std::max({r, wedge - 60, p.y - home.y - 70});
    };
    c.FillShaded(0, 0, w, h, fair, [=](Vec p) {
        // Stripes 48 pixels high. Division towards zero joins the strips just above and just below
        // home into band 0, and negative odd bands still count as odd because only zero is tested.
        int band = static_cast<int>((home.y - p.y) / 48);
        return band % 2 ? grass : grass.Scaled(1.08f);
    });
    // Warning track and fence.
    c.Fill(
        0, 0, w, h, [=](Vec p) { return std::max(std::fabs(SdCircle(p, home, R)) - 10, fair(p) - 12); },
        dirt.Scaled(0.9f));
    // The fence ring reaches R + 16, so the fair area has to be loosened by 20 here; the 12 used
    // for the track, which reaches only R + 10, would cut the fence's outer edge away.
    c.Fill(
        0, 0, w, h, [=](Vec p) { return std::max(std::fabs(SdCircle(p, home, R + 12)) - 4, fair(p) - 20); },
        ParseColor("#1f5f3a"));
    // Infield dirt and grass.
    float b = w * 0.30f;  // base path length
    // The base square stands on its corner: first and third lie b / sqrt(2) sideways and up,
    // second b * sqrt(2) up. With b = 300 that is 212 and 424 pixels.
    Vec first{home.x + b / std::sqrt(2.0f), home.y - b / std::sqrt(2.0f)};
    Vec second{home.x, home.y - b * std::sqrt(2.0f)};
    Vec third{home.x - b / std::sqrt(2.0f), first.y};
    // Slightly nearer to home than the middle of the square, which lies at 0.707 b.
    Vec mound{home.x, home.y - b * 0.67f};
    // The same foul line test as in fair, without its margins, so each use can add its own.
    auto wedge = [=](Vec p) {
        Vec d{p.x - home.x, home.y - p.y};
        return std::max(-d.x - d.y, d.x - d.y) / std::sqrt(2.0f);
    };
    c.Fill(
        0, 0, w, h,
        [=](Vec p) {
            // The smaller of two distances joins two shapes: a disc round the mound cut off 18
            // pixels outside the foul lines, and the base square grown by 20 pixels on every side.
            return std::min(std::max(SdCircle(p, mound, b * 1.06f), wedge(p) - 18),
                            SdPolygon(p, {home, first, second, third}) - 20);
        },
        dirt);
    // Drawn over the dirt with its corners pulled in from the bases, so a brown path stays visible
    // along the edges of the square.
    c.Polygon(
        {{home.x, home.y - 34}, {first.x - 30, first.y}, {second.x, second.y + 30}, {third.x + 30, third.y}},
        grass.Scaled(1.04f));
    // The mound and the circle round home must come after the infield grass, which would otherwise
    // cover them.
    c.Circle(mound.x, mound.y, 26, dirt);
    c.Rect(mound.x - 10, mound.y - 2, mound.x + 10, mound.y + 2, kWhite);
    c.Circle(home.x, home.y, 44, dirt);
    // Foul lines and bases.
    c.Line(home, {home.x + R / std::sqrt(2.0f), home.y - R / std::sqrt(2.0f)}, 4, kWhite);
    c.Line(home, {home.x - R / std::sqrt(2.0f), home.y - R / std::sqrt(2.0f)}, 4, kWhite);
    for (Vec base : {first, second, third}) {
        float k = 11;
        c.PolygonOutlined(
            {{base.x, base.y - k}, {base.x + k, base.y}, {base.x, base.y + k}, {base.x - k, base.y}}, kWhite,
            ParseColor("#9aa0a8"), 1.5f);
    }
    // Home plate comes after the foul lines, so it hides the point where they meet.
    c.PolygonOutlined(Homeplate(home.x, home.y, 11), kWhite, ParseColor("#9aa0a8"), 1.5f);
    c.RoundRect(home.x - 38, home.y - 16, home.x - 18, home.y + 16, 2, kWhite.WithAlpha(0.7f));
    c.RoundRect(home.x + 18, home.y - 16, home.x + 38, home.y + 16, 2, kWhite.WithAlpha(0.7f));
    c.RoundRect(home.x - 16, home.y - 12, home.x - 22, home.y + 12, 0, dirt);
    c.RoundRect(home.x + 22, home.y - 12, home.x + 16, home.y + 12, 0, dirt);
    // Dugout band at the bottom.
    c.VerticalGradient(0, h * 0.9f, w, h, ParseColor("#2a2f38").WithAlpha(0.0f), ParseColor("#2a2f38"));
}

void Badge(Canvas& c, Fonts& fonts, float w, float h, Color col, const std::string& text) {
    float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    std::vector<Vec> hex;
    // Starting at 30 degrees puts corners at the top and bottom and upright sides at left and
    // right.
    for (int i = 0; i < 6; ++i)
        hex.push_back({cx + r * std::cos(kPi / 6 + i * kPi / 3), cy + r * std::sin(kPi / 6 + i * kPi / 3)});
    c.PolygonOutlined(hex, col, col.Scaled(0.5f), 2);
    c.Text(fonts, text, cx, cy, Label(r * 0.95f, kWhite, w - 6));
}

}  // namespace

// A plain box with its name on it. The outer pixel gets a single layer at 0.6, while inside a
// second layer raises the cover to 1 - 0.4 * 0.65 = 0.74, so a faint border remains.
void DrawNamedBox(Canvas& c, Fonts& fonts, const std::string& name, Color color) {
    float w = c.W(), h = c.H();
    c.Rect(0, 0, w, h, color.WithAlpha(0.6f));
    c.Rect(1, 1, w - 1, h - 1, color.WithAlpha(0.35f));
    // 30% of the height, held between 8 and 20, and shrunk further when the name is too wide.
    c.Text(fonts, name, w / 2, h / 2, Label(std::clamp(h * 0.3f, 8.0f, 20.0f), kWhite, w - 4));
}

// Layers a card from the back: dark outline, rim, coloured face, picture window, figure, then
// strip and plates. The type sets the face colour, and any value other than PITCHER and ALL is
// treated as a batter.
void DrawCard(Canvas& c, Fonts& fonts, const CardFace& card) {
    float w = c.W(), h = c.H();
    Color base = card.type == "PITCHER" ? ParseColor("#d9483b")
                 : card.type == "ALL"   ? ParseColor("#3aa655")
                                        : ParseColor("#2f7fe0");
    Color rim = card.instant ? ParseColor("#f2c230") : ParseColor("#f4f4f4");
    c.RoundRect(0, 0, w, h, 12, kInk);
    c.RoundRect(2, 2, w - 2, h - 2, 10, rim);
    c.FillShaded(
        7, 7, w - 7, h - 7, [=](Vec p) { return SdRoundRect(p, 7, 7, w - 7, h - 7, 7); },
        [=](Vec p) { return base.Scaled(1.15f).Mix(base.Scaled(0.7f), p.y / h); });
    // Picture window with the player.
    float px0 = 14, py0 = 36, px1 = w - 14, py1 = h * 0.72f;
    c.FillShaded(
        px0, py0, px1, py1, [=](Vec p) { return SdRoundRect(p, px0, py0, px1, py1, 6); },
        [=](Vec p) { return ParseColor("#dff1ff").Mix(ParseColor("#9fd18a"), (p.y - py0) / (py1 - py0)); });
    // Fits the 96-unit figure into the window with 8 pixels to spare: with h = 200 the window runs
    // from 36 to 144, so k is 100 / 96 = 1.04.
    float k = (py1 - py0 - 8) / 96.0f;
    bool pitcher = card.type == "PITCHER";
    // A single still from the animation: the pitcher at 0.6 of the throw, everyone else at 0.55 of
    // the swing. Half of the figure's 64 units is taken off to centre it.
    DrawFigure(c, (px0 + px1) / 2 - 32 * k, py0 + 4, k, pitcher ? "pitcher" : "hitter",
               pitcher ? "throw" : "swing", pitcher ? 0.6f : 0.55f);
    // ALL cards show the hitter like batter cards, with a ball added in the corner.
    if (card.type == "ALL") DrawBall(c, px1 - 16, py0 + 16, 8, 0.5f);
    // Type strip, and the plates under the name and the cost: every card view writes those two in
    // the player's language over them, so the picture carries no words of its own there.
    std::string type = card.type.empty() ? "BATTER" : card.type;
    // Narrow enough to stay clear of the cost mark in the corner.
    c.Text(fonts, card.instant ? type + " · INSTANT" : type, w / 2, 22, Label(13, kWhite, w - 84));
    c.RoundRect(10, h * 0.75f, w - 10, h - 12, 8, kInk.WithAlpha(0.75f));
    c.CircleOutlined(20, 20, 15, ParseColor("#1d4f8c"), kWhite, 2.5f);
}

// Draws one of several layouts inside a one-pixel dark border and writes the code over it. Colours
// up to index 2 are read, so three have to be present even where a layout shows just two.
void DrawFlag(Canvas& c, Fonts& fonts, const FlagSpec& f) {
    float w = c.W(), h = c.H();
    const Color* k = f.colors;
    c.Rect(0, 0, w, h, kInk);
    float x0 = 1, y0 = 1, x1 = w - 1, y1 = h - 1, fw = x1 - x0, fh = y1 - y0;
    const std::string& p = f.pattern;
    if (p == "h3") {
        for (int i = 0; i < 3; ++i) c.Rect(x0, y0 + fh * i / 3, x1, y0 + fh * (i + 1) / 3, k[i]);
    } else if (p == "v3") {
        for (int i = 0; i < 3; ++i) c.Rect(x0 + fw * i / 3, y0, x0 + fw * (i + 1) / 3, y1, k[i]);
    } else if (p == "h2") {
        c.Rect(x0, y0, x1, y0 + fh / 2, k[0]);
        c.Rect(x0, y0 + fh / 2, x1, y1, k[1]);
        // The third colour is optional here: when it equals the second in red, green and blue no
        // triangle is drawn. The disc layout uses the same convention.
        if (k[2].r != k[1].r || k[2].g != k[1].g || k[2].b != k[1].b)
            c.Polygon({{x0, y0}, {x0 + fw * 0.35f, y0 + fh / 2}, {x0, y1}}, k[2]);
    } else if (p == "v2") {
        c.Rect(x0, y0, x0 + fw * 0.4f, y1, k[0]);
        c.Rect(x0 + fw * 0.4f, y0, x1, y1, k[1]);
        c.Circle(x0 + fw * 0.4f, y0 + fh / 2, fh * 0.2f, k[2]);
    } else if (p == "cross") {
        c.Rect(x0, y0, x1, y1, k[0]);
        float cx = x0 + fw * 0.36f, cy = y0 + fh / 2, t = fh * 0.2f;
        // The wide bars in the third colour go first and bars half as wide cover their middle,
        // which leaves a border round the cross.
        c.Rect(x0, cy - t, x1, cy + t, k[2]);
        c.Rect(cx - t, y0, cx + t, y1, k[2]);
        c.Rect(x0, cy - t / 2, x1, cy + t / 2, k[1]);
        c.Rect(cx - t / 2, y0, cx + t / 2, y1, k[1]);
    } else if (p == "canton") {
        c.Rect(x0, y0, x1, y1, k[0]);
        c.Rect(x0, y0, x0 + fw / 2, y0 + fh / 2, k[1]);
        c.Polygon(StarPoly(x0 + fw / 4, y0 + fh / 4, fh * 0.16f, 0.45f), k[2]);
    } else {  // disc
        // Serves every pattern name not handled above.
        c.Rect(x0, y0, x1, y1, k[0]);
        c.Circle(x0 + fw / 2, y0 + fh / 2, fh * 0.28f, k[1]);
        if (k[2].r != k[1].r || k[2].g != k[1].g || k[2].b != k[1].b)
            c.Fill(
                x0, y0, x1, y1,
                [&](Vec q) {
                    // Keeps only the half of the disc below the middle line, so the disc is split
                    // into two colours.
                    return std::max(SdCircle(q, {x0 + fw / 2, y0 + fh / 2}, fh * 0.28f), y0 + fh / 2 - q.y);
                },
                k[2]);
    }
    std::string code;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char ch : f.code) code += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    c.Text(fonts, code, w / 2, h / 2, Label(h * 0.42f, kWhite, w - 4));
}

void DrawGood(Canvas& c, Fonts& fonts, const std::string& label, Color col) {
    float w = c.W(), h = c.H();
    // A card pack: a tall wrapped box with a crimped top and a bright label.
    c.RoundRect(4, 10, w - 4, h - 4, 10, col.Scaled(0.5f));
    // The face sits inside the darker box drawn before it, which stays visible as a rim that is
    // deeper at the bottom.
    c.FillShaded(
        6, 12, w - 6, h - 7, [=](Vec p) { return SdRoundRect(p, 6, 12, w - 6, h - 7, 8); },
        [=](Vec p) { return col.Scaled(1.2f).Mix(col.Scaled(0.75f), p.x / w); });
    // Teeth 8 pixels wide and 8 high, side by side along the top edge, form the crimp.
    for (float x = 8; x < w - 8; x += 8) c.Polygon({{x, 12}, {x + 4, 4}, {x + 8, 12}}, col.Scaled(0.8f));
    c.Polygon(StarPoly(w / 2, h * 0.42f, std::min(w, h) * 0.22f, 0.45f), ParseColor("#ffe27a"));
    c.RoundRect(10, h * 0.68f, w - 10, h * 0.68f + 30, 6, kInk.WithAlpha(0.7f));
    c.Text(fonts, label, w / 2, h * 0.68f + 15, Label(16, kWhite, w - 24));
}

// Draws one entry to fill the whole canvas and returns true. An unknown style returns false with
// nothing drawn, so the caller can choose another picture. A new style needs a branch of its own
// in this chain; the keys read here at the top are available to all of them.
bool DrawStyled(Canvas& c, Fonts& fonts, const json& s) {
    const std::string style = Str(s, "style");
    const float w = c.W(), h = c.H();
    const Color col = Get(s, "color", kWhite);
    // Without "edge" the outline is a darker shade of the main colour. Styles that behave
    // differently when an edge is given must therefore ask s.contains, as edge itself always has a
    // value.
    const Color edge = Get(s, "edge", col.Scaled(0.55f));
    const std::string text = Str(s, "text");
    const float radius = Num(s, "radius", std::min(w, h) / 4);
    if (style == "solid") {
        c.Rect(0, 0, w, h, col);
    } else if (style == "solid_round") {
        c.RoundRect(0, 0, w, h, radius, col);
    } else if (style == "panel") {
        if (s.contains("edge"))
            c.RoundRectOutlined(0, 0, w, h, radius, col, edge, 3);
        else
            c.RoundRect(0, 0, w, h, radius, col);
        if (!text.empty()) c.Text(fonts, text, w / 2, h / 2, Label(h * 0.45f, kWhite, w - 8));
    } else if (style == "frame") {
        float lw = Num(s, "width", 3);
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                // The ring's centre line is inset by half the stroke so that nothing is cut off at
                // the canvas edge: a width of 3 puts it 1.5 in and covers 0 to 3.
                return std::fabs(SdRoundRect(p, lw / 2, lw / 2, w - lw / 2, h - lw / 2, radius)) - lw / 2;
            },
            col);
    } else if (style == "glow_frame") {
        c.FillShaded(
            0, 0, w, h, [=](Vec p) { return SdRoundRect(p, 0, 0, w, h, 16); },
            [=](Vec p) {
                // The sign is turned so that d grows inward from the rim. The glow fades out over
                // 14 pixels, and squaring makes it fall quickly at first: halfway, at d = 7, the
                // alpha is 0.25.
                float d = -SdRoundRect(p, 0, 0, w, h, 16);
                float k = std::clamp(1 - d / 14, 0.0f, 1.0f);
                return col.WithAlpha(k * k);
            });
    } else if (style == "soft_rect") {
        c.FillShaded(
            0, 0, w, h, [=](Vec p) { return SdRoundRect(p, 0, 0, w, h, 14); },
            [=](Vec p) {
                // The opposite of the glow: clear at the rim and full colour from 12 pixels
                // inward.
                float d = -SdRoundRect(p, 0, 0, w, h, 14);
                return col.WithAlpha(std::clamp(d / 12, 0.0f, 1.0f));
            });
    } else if (style == "button") {
        Glossy(c, 0, 0, w, h, radius, col);
        if (!text.empty()) c.Text(fonts, text, w / 2, h / 2 - 2, Label(h * 0.42f, kWhite, w - 16));
    } else if (style == "tab") {
        c.FillShaded(
            0, 0, w, h, [=](Vec p) { return std::max(SdRoundRect(p, 0, 0, w, h + radius, radius), p.y - h); },
            [=](Vec p) { return col.Scaled(1.1f).Mix(col.Scaled(0.8f), p.y / h); });
    } else if (style == "circle") {
        float r = std::min(w, h) / 2 - 0.5f;
        if (s.contains("edge"))
            c.CircleOutlined(w / 2, h / 2, r, col, edge, std::max(1.5f, r * 0.12f));
        else
            c.Circle(w / 2, h / 2, r, col);
        if (!text.empty()) c.Text(fonts, text, w / 2, h / 2, Label(r * 1.1f));
    } else if (style == "glyph") {
        DrawGlyph(c, fonts, w, h, Str(s, "glyph", "?"), col);
    } else if (style == "toggle") {
        bool on = s.value("on", false);
        c.RoundRectOutlined(0, 0, w, h, h / 2, col, col.Scaled(0.6f), 2);
        // The knob's centre stays half a height from either end, which puts it in the middle of
        // the rounded cap.
        float kx = on ? w - h / 2 : h / 2;
        c.CircleOutlined(kx, h / 2, h / 2 - 4, kWhite, ParseColor("#b0b7c0"), 1.5f);
    } else if (style == "check" || style == "radio") {
        // Both styles share size and state; "on" adds two strokes for a check mark or an inner dot
        // for a radio button.
        bool on = s.value("on", false);
        float r = std::min(w, h) / 2 - 2;
        if (style == "check")
            c.RoundRectOutlined(2, 2, w - 2, h - 2, 6, kWhite, col, 3);
        else
            c.CircleOutlined(w / 2, h / 2, r, kWhite, col, 3);
        if (on && style == "check") {
            c.Line({w * 0.25f, h * 0.52f}, {w * 0.43f, h * 0.7f}, 4, col);
            c.Line({w * 0.43f, h * 0.7f}, {w * 0.76f, h * 0.3f}, 4, col);
        } else if (on) {
            c.Circle(w / 2, h / 2, r * 0.5f, col);
        }
    } else if (style == "speech") {
        float tail = h * 0.22f;
        // The outlined tail goes first and the bubble over its top. The last polygon has no
        // outline and paints over the bubble's border at the joint, so the two look like one
        // shape.
        c.PolygonOutlined({{w * 0.25f, h - tail - 4}, {w * 0.45f, h - tail - 4}, {w * 0.22f, h - 1}}, col,
                          edge, 2);
        c.RoundRectOutlined(0, 0, w, h - tail, radius, col, edge, 2.5f);
        c.Polygon({{w * 0.25f + 2, h - tail - 6}, {w * 0.45f - 2, h - tail - 6}, {w * 0.24f, h - 5}}, col);
    } else if (style == "hand") {
        c.RoundRectOutlined(w * 0.3f, h * 0.42f, w * 0.85f, h * 0.95f, 10, col, edge, 2.5f);
        // The pointing finger overlaps the palm drawn before it; the short lines below mark off
        // the folded fingers.
        c.RoundRectOutlined(w * 0.3f, h * 0.05f, w * 0.48f, h * 0.62f, 6, col, edge, 2.5f);
        for (int i = 0; i < 3; ++i)
            c.Line({w * (0.52f + 0.11f * i), h * 0.5f}, {w * (0.52f + 0.11f * i), h * 0.62f}, 2, edge);
    } else if (style == "arrow") {
        DrawArrow(c, w, h, Str(s, "dir", "right"), col, edge);
    } else if (style == "soft_ellipse") {
        c.SoftEllipse(w / 2, h / 2, w / 2, h / 2, col);
    } else if (style == "star") {
        c.PolygonOutlined(StarPoly(w / 2, h / 2 + 1, std::min(w, h) / 2 - 3, 0.45f), col, edge, 2);
    } else if (style == "tag") {
        c.RoundRectOutlined(0, 0, w, h, h / 2.5f, col, col.Scaled(0.55f), 2);
        if (!text.empty()) c.Text(fonts, text, w / 2, h / 2, Label(h * 0.55f, kWhite, w - 8));
    } else if (style == "text_only") {
        c.Text(fonts, text, w / 2, h / 2, Label(h * 0.7f, col, w - 4));
    } else if (style == "lock") {
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                // The upper half of a ring makes the bow of the shackle; the 100 added below the
                // centre line removes the rest.
                return std::fabs(SdCircle(p, {w / 2, h * 0.42f}, w * 0.27f)) - 3.5f +
                       (p.y > h * 0.42f ? 100 : 0);
            },
            edge);
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                // The outline of a capsule adds the straight sides. Its lower end is hidden by the
                // body, which is therefore drawn afterwards.
                return std::fabs(SdSegment(p, {w / 2, h * 0.42f}, {w / 2, h * 0.5f}, w * 0.27f)) - 3.5f;
            },
            edge);
        c.RoundRectOutlined(w * 0.1f, h * 0.45f, w * 0.9f, h - 2, 6, col, edge, 2.5f);
        c.Circle(w / 2, h * 0.68f, w * 0.08f, edge);
    } else if (style == "coins") {
        int n = static_cast<int>(Num(s, "count", 1));
        float r = std::min(w / 2.4f, h / 1.5f);
        // A single coin is shown face on with a letter; two or more become stacks seen at a slant.
        if (n <= 1) {
            c.CircleOutlined(w / 2, h / 2, std::min(w, h) / 2 - 2, col, edge, 3);
            c.CircleOutlined(w / 2, h / 2, std::min(w, h) / 2 * 0.62f, col.Scaled(1.1f), edge.WithAlpha(0.5f),
                             1.5f);
            c.Text(fonts, "C", w / 2, h / 2, Label(std::min(w, h) * 0.45f, edge));
        } else {
            r = std::min(w / (1.6f + n * 0.35f), h / 1.3f) * 0.8f;
            // The tallest stack (three coins, raised) and the outer coins stay inside the picture.
            r = std::min({r, (h - 3) / 2.05f, (w / 2 - 1) / ((n - 1) * 0.275f + 0.7f)});
            for (int i = 0; i < n; ++i) {
                // The offset is zero for the middle of the row, so the stacks stay centred for odd
                // and even counts.
                float x = w / 2 + (i - (n - 1) / 2.0f) * r * 0.55f;
                float y = h - r * 0.7f - (i % 2) * r * 0.35f - 2;
                // Stacks hold two or three coins in turn and are built from the bottom, so each
                // coin covers part of the one below.
                for (int j = 0; j < 2 + i % 2; ++j) DrawCoin(c, x, y - j * r * 0.28f, r * 0.7f, col, edge);
            }
        }
    } else if (style == "gems") {
        int n = static_cast<int>(Num(s, "count", 1));
        float r = std::min(w, h) / 2 - 3;
        if (n <= 1) {
            DrawGem(c, w / 2, h / 2, r, col, edge);
        } else {
            float rr = std::min(w / (n * 1.2f + 0.8f), h / 2.2f) * 1.1f;
            // The lowered gems' points and the outer gems' sides stay inside the picture.
            rr = std::min({rr, (h / 2 - 1) / 1.25f, (w / 2 - 1) / ((n - 1) * 0.625f + 1)});
            for (int i = 0; i < n; ++i) {
                float x = w / 2 + (i - (n - 1) / 2.0f) * rr * 1.25f;
                float y = h / 2 + ((i % 2) ? rr * 0.25f : -rr * 0.05f);
                DrawGem(c, x, y, rr, col, edge);
            }
        }
    } else if (style == "trophy") {
        // Both handles are full rings drawn before the cup, which covers their inner halves.
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                return std::fabs(SdCircle(p, {w * 0.22f, h * 0.32f}, w * 0.14f)) - 2.5f;
            },
            edge);
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                return std::fabs(SdCircle(p, {w * 0.78f, h * 0.32f}, w * 0.14f)) - 2.5f;
            },
            edge);
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                // A circle cut off flat at the top, at 16% of the height, gives the bowl.
                return std::max(SdCircle(p, {w / 2, h * 0.2f}, w * 0.36f), h * 0.16f - p.y);
            },
            col);
        c.Rect(w * 0.44f, h * 0.5f, w * 0.56f, h * 0.75f, edge);
        c.RoundRect(w * 0.26f, h * 0.74f, w * 0.74f, h * 0.92f, 3, col.Scaled(0.85f));
    } else if (style == "homeplate") {
        c.PolygonOutlined(Homeplate(w / 2, h / 2, std::min(w, h) / 2 - 3), col, edge, 2);
    } else if (style == "diamond") {
        float m = 2;
        c.PolygonOutlined({{w / 2, m}, {w - m, h / 2}, {w / 2, h - m}, {m, h / 2}}, col, edge, 2);
    } else if (style == "triangle") {
        c.PolygonOutlined({{w / 2, 2}, {w - 2, h - 2}, {2, h - 2}}, col, col.Scaled(0.55f), 1.5f);
        // Set below the middle, where the triangle is wide enough for the text.
        if (!text.empty()) c.Text(fonts, text, w / 2, h * 0.6f, Label(h * 0.5f, kInk));
    } else if (style == "ticket") {
        c.Fill(
            0, 0, w, h,
            [=](Vec p) {
                // The larger value with a negated circle distance subtracts that circle, so a
                // half-round notch is bitten out of each short side.
                return std::max({SdRoundRect(p, 2, 4, w - 2, h - 4, 5), -SdCircle(p, {2, h / 2}, h * 0.18f),
                                 -SdCircle(p, {w - 2, h / 2}, h * 0.18f)});
            },
            col);
        // Dashes 3 pixels long every 6 pixels suggest the tear-off line.
        for (float y = 8; y < h - 8; y += 6) c.Rect(w * 0.7f, y, w * 0.7f + 2, y + 3, edge);
        c.Text(fonts, "T", w * 0.38f, h / 2, Label(h * 0.5f));
    } else if (style == "clock") {
        float r = std::min(w, h) / 2 - 2;
        c.CircleOutlined(w / 2, h / 2, r, col, edge, 3);
        // The longer hand points up and the shorter one right, so the clock shows three.
        c.Line({w / 2, h / 2}, {w / 2, h / 2 - r * 0.6f}, 3, edge);
        c.Line({w / 2, h / 2}, {w / 2 + r * 0.45f, h / 2}, 3, edge);
    } else if (style == "icon") {
        float r = std::min(w, h) / 2 - 2;
        // The darker copy sits lower than the face, which leaves a shadow along the bottom.
        c.RoundRect(2, 4, w - 2, h - 1, r * 0.5f, col.Scaled(0.5f));
        c.RoundRect(2, 2, w - 2, h - 3, r * 0.5f, col);
        c.Ellipse(w / 2, h * 0.3f, w * 0.38f, h * 0.16f, kWhite.WithAlpha(0.25f));
        c.Text(fonts, text, w / 2, h / 2 - 1, Label(h * 0.32f, kWhite, w - 8));
    } else if (style == "card_back") {
        c.RoundRect(0, 0, w, h, 12, kInk);
        c.RoundRect(3, 3, w - 3, h - 3, 10, edge);
        c.RoundRect(8, 8, w - 8, h - 8, 7, col);
        c.PolygonOutlined({{w / 2, h * 0.28f}, {w * 0.8f, h / 2}, {w / 2, h * 0.72f}, {w * 0.2f, h / 2}},
                          col.Scaled(1.3f), edge, 3);
        DrawBall(c, w / 2, h / 2, w * 0.12f, 0.3f);
    } else if (style == "badge") {
        Badge(c, fonts, w, h, col, text);
    } else if (style == "emblem") {
        float cx = w / 2, r = std::min(w, h) / 2 - 3;
        std::vector<Vec> shield{
            {cx - r, 6}, {cx + r, 6}, {cx + r, h * 0.5f}, {cx, h - 3}, {cx - r, h * 0.5f}};
        c.PolygonOutlined(shield, col, col.Scaled(0.5f), 3);
        c.Polygon({{cx - r + 6, 12}, {cx + r - 6, 12}, {cx + r - 6, h * 0.36f}, {cx - r + 6, h * 0.36f}},
                  kWhite.WithAlpha(0.2f));
        c.Polygon(StarPoly(cx, h * 0.28f, r * 0.28f, 0.45f), ParseColor("#fff3b0"));
        c.Text(fonts, text, cx, h * 0.6f, Label(r * 0.7f));
    } else if (style == "medal") {
        float r = std::min(w, h) / 2 - 2;
        // The two ribbon bands come first so that the disc covers their lower ends.
        c.Polygon({{w * 0.3f, 0}, {w * 0.45f, 0}, {w * 0.55f, h * 0.5f}, {w * 0.4f, h * 0.5f}},
                  ParseColor("#2f7fe0"));
        c.Polygon({{w * 0.55f, 0}, {w * 0.7f, 0}, {w * 0.6f, h * 0.5f}, {w * 0.45f, h * 0.5f}},
                  ParseColor("#e0483a"));
        c.CircleOutlined(w / 2, h - r * 0.85f - 2, r * 0.85f, col, col.Scaled(0.55f), 2.5f);
        c.Text(fonts, text, w / 2, h - r * 0.85f - 2, Label(r, kWhite));
    } else if (style == "ribbon") {
        float f = h * 0.35f;
        // The tails reach 4 pixels under the band so no gap shows at the joint, and their fifth
        // corner is the notch in the outer end.
        c.Polygon({{0, h * 0.2f}, {f + 4, h * 0.2f}, {f + 4, h}, {0, h}, {f * 0.6f, h * 0.6f}},
                  col.Scaled(0.6f));
        c.Polygon({{w, h * 0.2f}, {w - f - 4, h * 0.2f}, {w - f - 4, h}, {w, h}, {w - f * 0.6f, h * 0.6f}},
                  col.Scaled(0.6f));
        c.RoundRectOutlined(f, 0, w - f, h * 0.82f, 4, col, col.Scaled(0.55f), 2);
        c.Text(fonts, text, w / 2, h * 0.41f, Label(h * 0.5f, kWhite, w - 2 * f - 8));
    } else if (style == "banner") {
        float sl = h * 0.35f;
        // The upper edge is shifted right by sl against the lower one. The text limit below takes
        // the slant off on both sides so that the letters stay inside the band.
        std::vector<Vec> band{{sl, 2}, {w - 2, 2}, {w - sl, h - 2}, {2, h - 2}};
        c.PolygonOutlined(band, col, col.Scaled(0.45f), 3);
        c.Polygon({{sl + 4, 6}, {w - 8, 6}, {w - 8 - sl * 0.5f, h * 0.45f}, {sl * 0.5f + 6, h * 0.45f}},
                  kWhite.WithAlpha(0.2f));
        c.Text(fonts, text, w / 2, h / 2, Label(h * 0.5f, kWhite, w - 2 * sl - 8));
    } else if (style == "stadium") {
        DrawStadiumPicture(c, fonts, w, h, col, text);
    } else if (style == "sweep") {
        c.FillShaded(
            0, 0, w, h, [=](Vec p) { return SdRoundRect(p, 0, 0, w, h, 0); },
            [=](Vec p) {
                // Rises from 0 at both sides to 1 in the middle; squared, it gives an alpha of
                // 0.25 a quarter of the way across.
                float t = 1 - std::fabs(p.x / w * 2 - 1);
                return col.WithAlpha(t * t);
            });
    } else if (style == "ball") {
        float frame = Num(s, "frame", 0), frames = Num(s, "frames", 1);
        // Frames are equal parts of one full turn, so the frame after the last would match frame 0
        // and the spin loops evenly.
        DrawBall(c, w / 2, h / 2, std::min(w, h) / 2 - 1.5f, 2 * kPi * frame / frames);
    } else if (style == "figure") {
        float frame = Num(s, "frame", 0), frames = Num(s, "frames", 1);
        // The largest scale at which the 64 x 96 figure fits; it is then centred sideways and set
        // on the bottom edge.
        float k = std::min(w / 64.0f, h / 96.0f);
        DrawFigure(c, (w - 64 * k) / 2, h - 96 * k, k, Str(s, "role", "fielder"), Str(s, "pose", "idle"),
                   frame / std::max(1.0f, frames));
    } else if (style == "emoticon") {
        int frame = static_cast<int>(Num(s, "frame", 0));
        // Odd frames lift the face by 2 pixels. The radius leaves a margin of 6, which holds this
        // movement as well as the 2 pixel offset.
        float bounce = (frame % 2) ? -2.0f : 0.0f;
        DrawFace(c, w / 2, h / 2 + 2 + bounce, std::min(w, h) / 2 - 6, col, Str(s, "face", "smile"), frame);
    } else if (style == "ground") {
        DrawGround(c, s);
    } else if (style == "gradient") {
        c.VerticalGradient(0, 0, w, h, col, edge);
        // The faint stripes rise to the right, so the later ones start below the canvas in order
        // to reach its lower right part.
        for (int i = 0; i < 12; ++i)
            c.Line({0, h * i / 6.0f}, {w, h * i / 6.0f - w * 0.6f}, 40, kWhite.WithAlpha(0.03f));
    } else if (style == "tip") {
        c.RoundRect(0, 0, w, h, 18, col.Scaled(0.6f));
        c.FillShaded(
            6, 6, w - 6, h - 6, [=](Vec p) { return SdRoundRect(p, 6, 6, w - 6, h - 6, 14); },
            [=](Vec p) { return col.Scaled(1.2f).Mix(col.Scaled(0.8f), p.y / h); });
        // The scale makes the figure 75% of the height, and both texts are centred at 62% of the
        // width to stay on its right.
        DrawFigure(c, w * 0.08f, h * 0.12f, h * 0.75f / 96.0f, "hitter", "swing", 0.5f);
        c.Text(fonts, text, w * 0.62f, h * 0.35f, Label(h * 0.16f));
        c.Text(fonts, Str(s, "caption"), w * 0.62f, h * 0.62f, Label(h * 0.09f, kWhite, w * 0.55f));
    } else if (style == "title") {
        Glossy(c, 0, 0, w, h, h * 0.3f, col);
        c.Text(fonts, text, w / 2, h / 2 - 2, Label(h * 0.45f, kWhite, w - 30));
    } else if (style == "logo") {
        c.PolygonOutlined({{w / 2, 10}, {w - 40, h / 2}, {w / 2, h - 10}, {40, h / 2}}, col,
                          ParseColor("#f2d45c"), 6);
        DrawBall(c, w / 2, h * 0.3f, h * 0.1f, 0.4f);
        // The limit of w - 120 keeps the text clear of the diamond's points, which lie 40 pixels
        // in from each side.
        c.Text(fonts, text, w / 2, h * 0.56f, Label(h * 0.22f, ParseColor("#fff3b0"), w - 120));
    } else {
        return false;
    }
    return true;
}

}  // namespace artgen
