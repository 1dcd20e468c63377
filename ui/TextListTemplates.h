#pragma once

#include <string>

#include "engine/GameObject.h"
#include "ui/TibTextList.h"

// The cell of a plain text list: a white label, top-left pivot, wrapping at kTextListCellWidth
// with its height following the text, passing drags to the list's scroll view.
inline constexpr const char* kTextListCellTemplate = "TibTextListCell";
inline constexpr int kTextListCellWidth = 660;

void RegisterTextListTemplates();

// A text list's frame under `parent`: a holder whose origin is the window's top-left corner, a
// backdrop that passes drags to the scroll view, the vertical scroll view (`width` x `height`,
// clipped, panel depth `depth`), its bar on the right, and an empty content object. The content
// object is returned; the list component goes on it (WireTextList sets its references).
engine::GameObject* BuildTextListFrame(engine::GameObject* parent, const std::string& name, int width,
                                       int height, int depth, gui::ScrollView** viewOut,
                                       gui::ScrollBar** barOut);
void WireTextList(TibTextList* list, gui::ScrollView* view, gui::ScrollBar* bar, std::string cellTemplate);

// The frame with a list of type L on its content.
template <class L = TibTextList>
L* BuildTextList(engine::GameObject* parent, const std::string& name, int width, int height, int depth,
                 std::string cellTemplate = kTextListCellTemplate) {
    gui::ScrollView* view = nullptr;
    gui::ScrollBar* bar = nullptr;
    engine::GameObject* content = BuildTextListFrame(parent, name, width, height, depth, &view, &bar);
    auto* list = content->AddComponent<L>();
    WireTextList(list, view, bar, std::move(cellTemplate));
    return list;
}
