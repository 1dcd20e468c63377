/*
 * Builds one fixed tree of UI objects that WindowTest draws and compares with a stored picture.
 * Three helpers, for panels, sprites and labels, each create an object under a parent, place it in
 * that parent's local space and add a component with its depth. BuildTestScene calls them from
 * back to front, giving the root's panels depths 0 to 5, and then sets clipping, effects and fills
 * on the components they return. DiamondShape supplies the corners by which one of the panels is
 * clipped.
 */
#include "engine/backend/sdl/tests/TestScene.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"

namespace sdltest {

namespace {

using engine::GameObject;
using engine::Vector3;
using gui::Color;

// The polygon clip's shape: a rhombus of half-width `rx` and half-height `ry` around its object.
class DiamondShape : public engine::Component, public gui::ClipShape {
public:
    // The default corners span 240 x 140, the size of the Stadium sprite, so the rhombus touches
    // the middle of each side of that picture.
    float rx = 120, ry = 70;
    // Corners are worked out from the object's transform on each call, so the cut follows the
    // object when it moves. They go round the outline, (0, -70), (-120, 0), (0, 70), (120, 0), so
    // that neighbours in the array share an edge.
    bool GetClipCorners(std::array<Vector3, 4>& corners) const override {
        auto& t = gameObject()->transform();
        corners = {t.TransformPoint({0, -ry, 0}), t.TransformPoint({-rx, 0, 0}), t.TransformPoint({0, ry, 0}),
                   t.TransformPoint({rx, 0, 0})};
        return true;
    }
};

// The depth is the panel's own, separate from the depths given to the widgets inside it. The
// object is returned, not the component, because callers need it as a parent; they fetch the panel
// with GetComponent.
GameObject* Panel(const std::string& name, GameObject* parent, int depth, Vector3 pos = {}) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->AddComponent<gui::Panel>()->SetDepth(depth);
    return go;
}

gui::Sprite* Sprite(GameObject* parent, const std::string& name, const std::string& atlas,
                    const std::string& sprite, int w, int h, Vector3 pos, int depth,
                    gui::BasicSprite::Type type = gui::BasicSprite::Type::Simple) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    auto* s = go->AddComponent<gui::Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    s->SetType(type);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

gui::Label* Text(GameObject* parent, const std::string& name, const std::string& text, int size, Vector3 pos,
                 int depth, Color color = Color::White()) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    auto* l = go->AddComponent<gui::Label>();
    l->SetFontSize(size);
    // The helper takes no width or height, so the label's box is left to follow its text.
    l->SetOverflow(gui::Label::Overflow::ResizeFreely);
    l->SetText(text);
    l->SetColor(color);
    l->SetDepth(depth);
    return l;
}

}  // namespace

// WindowTest finds "Masked" and "Diamond" by name and moves the root's first child, so those names
// and the Background's place as first child must stay. A visible change here also needs a new
// reference picture.
GameObject* BuildTestScene() {
    auto* root = GameObject::Create("UI Root");
    root->AddComponent<gui::Root>()->SetManualSize(720, 1280);

    auto* back = Panel("Background", root, 0);
    auto* ground = GameObject::Create("Ground", back)->AddComponent<gui::Texture>();
    ground->SetTexture("textures/ground_02");
    ground->SetDimensions(720, 1280);

    // The window: a sliced frame with a title, and the five languages.
    auto* window = Panel("Window", root, 1, {0, 250, 0});
    Sprite(window, "Frame", "Common", "popup_bg", 660, 620, {0, 0, 0}, 0, gui::BasicSprite::Type::Sliced);
    auto* bar = Sprite(window, "Title", "Common", "popup_title", 420, 72, {0, 300, 0}, 1,
                       gui::BasicSprite::Type::Sliced);
    bar->SetApplyGradient(true);
    bar->SetGradient(Color::White(), {1.0f, 0.7f, 0.35f, 1});
    auto* title = Text(window, "TitleText", "Diamond", 40, {0, 300, 0}, 2, Color::White());
    title->SetEffect(gui::Label::Effect::Outline);
    title->SetEffectColor({0.35f, 0.22f, 0.0f, 1});
    const char* lines[] = {"한국어  경기를 시작합니다", "繁體中文  開始比賽", "日本語  試合を開始します",
                           "Español  ¡Empieza el partido!", "English  [ffd84a]Play[-] ball!"};
    // Lines stand 80 apart, at y = 200, 120, 40, -40 and -120, which leaves the gauge at -230
    // free. The count must match the entries in lines.
    for (int i = 0; i < 5; ++i) {
        auto* l = Text(window, "Line" + std::to_string(i), lines[i], 34, {0, 200.0f - i * 80.0f, 0}, 2);
        if (i == 1) {
            l->SetEffect(gui::Label::Effect::Shadow);
            l->SetEffectDistance({2, -2});
        }
        if (i == 3) l->SetColor({0.75f, 0.95f, 1.0f, 1});
    }
    // Created before its background but one depth higher, with the same place and size. A fill of
    // 0.6 covers 300 of its 500 units.
    auto* gauge = Sprite(window, "Gauge", "Common", "gauge_fill", 500, 24, {0, -230, 0}, 2,
                         gui::BasicSprite::Type::Filled);
    Sprite(window, "GaugeBack", "Common", "gauge_bg", 500, 24, {0, -230, 0}, 1,
           gui::BasicSprite::Type::Sliced);
    gauge->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
    gauge->SetFillOrigin(0);
    gauge->SetFillAmount(0.6f);

    // A scroll view's rows, cut softly at the top and bottom of its panel.
    auto* frame = Panel("ListFrame", root, 2, {0, -230, 0});
    Sprite(frame, "ListBack", "Common", "panel_dark", 620, 270, {0, 0, 0}, 0, gui::BasicSprite::Type::Sliced);
    auto* list = Panel("List", root, 3, {0, -230, 0});
    auto* lp = list->GetComponent<gui::Panel>();
    lp->SetClipping(gui::Clipping::SoftClip);
    // The region reaches from y = -125 to 125, and the vertical softness of 30 starts the fade at
    // 95. The row at y = 120 covers 93 to 147 and is cut, while the next one, 33 to 87, stays
    // clear of the fade.
    lp->SetBaseClipRegion({0, 0, 600, 250});
    lp->SetClipSoftness({8, 30});
    list->AddComponent<gui::ScrollView>()->movement = gui::ScrollView::Movement::Vertical;
    for (int i = 0; i < 5; ++i) {
        float y = 120.0f - i * 60.0f;  // the first and last rows lie half in the fade
        Sprite(list, "Row" + std::to_string(i), "Common", i % 2 ? "list_row_alt" : "list_row", 560, 54,
               {0, y, 0}, 1, gui::BasicSprite::Type::Sliced);
        Sprite(list, "Icon" + std::to_string(i), "Common", i % 2 ? "star" : "icon_coin", 48, 48, {-230, y, 0},
               2);
        Text(list, "RowText" + std::to_string(i), "Row " + std::to_string(i + 1), 26, {20, y, 0}, 3,
             {0.15f, 0.2f, 0.3f, 1});
    }

    // Pictures are drawn at their own size, so that no renderer's filtering changes them.
    // A stadium picture cut to a diamond.
    auto* diamond = Panel("Diamond", root, 4, {-180, -500, 0});
    auto* shape = diamond->AddComponent<DiamondShape>();
    auto* dp = diamond->GetComponent<gui::Panel>();
    dp->SetClipping(gui::Clipping::Polygon);
    // The shape sits on the panel's own object, so moving that object moves the picture and its
    // cut together.
    dp->SetClipShape(shape);
    Sprite(diamond, "Stadium", "Stadium", "seaside", 240, 140, {}, 0);

    // A card masked round.
    auto* masked = Panel("Masked", root, 5, {180, -500, 0});
    auto* mp = masked->GetComponent<gui::Panel>();
    mp->SetClipping(gui::Clipping::TextureMask);
    mp->SetBaseClipRegion({0, 0, 200, 200});
    mp->SetClipTexture("textures/mask_round.png");
    // The card is 220 high in a region 200 high, so 10 units at the top and at the bottom fall
    // outside the mask.
    Sprite(masked, "Card", "Card", "card_homerun", 160, 220, {}, 0);
    return root;
}

}  // namespace sdltest
