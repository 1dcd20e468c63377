/*
 * Assembles the scrolling window of a text list and registers the builder of its line cells.
 * BuildTextListFrame puts the view, the backdrop and the bar side by side under one holder and
 * returns the empty content object inside the view. Once a list component sits on that object,
 * WireTextList hands it the view, the bar and the name of its cell template.
 * RegisterTextListTemplates has to run before a cell can be made by that name.
 */
#include "ui/TextListTemplates.h"

#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "ui/TemplateParts.h"

using engine::GameObject;

namespace {

constexpr const char* kAtlas = "Common";
constexpr int kBarWidth = 8;

// A plain white sprite takes on whatever tint it is given. The top-left pivot makes the box extend
// right and down from its origin, as the window does.
gui::Sprite* AddBox(GameObject* parent, const std::string& name, int w, int h, int depth, engine::Color color,
                    engine::Vector3 position) {
    auto* s = uiparts::AddSprite(parent, name, kAtlas, "white", w, h, depth, position);
    s->SetPivot(gui::Pivot::TopLeft);
    s->SetColor(color);
    return s;
}

GameObject* BuildCell(GameObject* parent) {
    auto* go = GameObject::Create(kTextListCellTemplate, parent);
    auto* label = go->AddComponent<gui::Label>();
    label->SetPivot(gui::Pivot::TopLeft);
    // The width stays fixed, so longer text wraps and adds height instead of running out of the
    // window.
    label->SetOverflow(gui::Label::Overflow::ResizeHeight);
    label->SetAlignment(gui::Label::Alignment::Left);
    label->SetWidth(kTextListCellWidth);
    label->SetColor(engine::Color::White());
    label->SetDepth(2);
    go->AddComponent<gui::BoxCollider>();
    // The cell's height depends on its text, so the collider has to follow it for the whole line
    // to take drags.
    label->SetAutoResizeBoxCollider(true);
    label->ResizeCollider();
    go->AddComponent<gui::DragScrollView>();
    return go;
}

}  // namespace

void RegisterTextListTemplates() {
    engine::Templates::Register(kTextListCellTemplate, BuildCell);
}

// Both out parameters are written without a check, so neither may be null.
GameObject* BuildTextListFrame(GameObject* parent, const std::string& name, int width, int height, int depth,
                               gui::ScrollView** viewOut, gui::ScrollBar** barOut) {
    auto* holder = GameObject::Create(name, parent);

    auto* viewGo = GameObject::Create("Scroll View", holder);
    auto* panel = viewGo->AddComponent<gui::Panel>();
    panel->SetDepth(depth);
    panel->SetClipping(gui::Clipping::SoftClip);
    panel->SetClipSoftness({0, 0});
    // The region is given as centre and size, with y pointing up. A window of 660 by 400 gives
    // (330, -200, 660, 400), which reaches from the holder's origin to 660 on the right and 400
    // down.
    panel->SetBaseClipRegion(
        {width / 2.0f, -height / 2.0f, static_cast<float>(width), static_cast<float>(height)});
    auto* view = viewGo->AddComponent<gui::ScrollView>();
    view->movement = gui::ScrollView::Movement::Vertical;
    view->contentPivot = gui::Pivot::TopLeft;
    view->dragEffect = gui::ScrollView::DragEffect::MomentumAndSpring;
    auto* content = GameObject::Create("Content", viewGo);

    // The backdrop stays with the window (it is not under the moving view) and takes the drags
    // that miss every line.
    auto* backdrop = AddBox(holder, "Backdrop", width, height, 0, {0, 0, 0, 0.6f}, {});
    backdrop->gameObject()->AddComponent<gui::BoxCollider>();
    backdrop->SetAutoResizeBoxCollider(true);
    backdrop->ResizeCollider();
    // The backdrop lies outside the view's own branch of the tree, so it is told which view to
    // drag.
    backdrop->gameObject()->AddComponent<gui::DragScrollView>()->scrollView = view;

    auto* barGo = GameObject::Create("Scroll Bar", holder);
    // Leaves a gap of 4 beside the window: at a width of 660 the bar starts at 664 and, being 8
    // wide, ends at 672.
    barGo->transform().SetLocalPosition({static_cast<float>(width + 4), 0, 0});
    auto* bar = barGo->AddComponent<gui::ScrollBar>();
    bar->fillDirection = gui::ProgressBar::FillDirection::TopToBottom;
    bar->backgroundWidget = AddBox(barGo, "Background", kBarWidth, height, 1, {1, 1, 1, 0.2f}, {});
    bar->foregroundWidget = AddBox(barGo, "Foreground", kBarWidth, height, 2, {1, 1, 1, 0.7f}, {});
    // The bar is attached after its two widgets are set, so the view receives it complete.
    view->SetVerticalScrollBar(bar);

    *viewOut = view;
    *barOut = bar;
    return content;
}

// Only sets the references and the template name; no lines are added here.
void WireTextList(TibTextList* list, gui::ScrollView* view, gui::ScrollBar* bar, std::string cellTemplate) {
    list->ScrollView = view;
    list->ScrollBar = bar;
    list->LabelPrefab = std::move(cellTemplate);
}
