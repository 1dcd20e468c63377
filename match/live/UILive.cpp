/*
 * Rebuilds the replay rows from a stored copy of the list info and keeps the scroll view and top
 * bar in place. SetInfo stores the copy, then the old rows go, new ones are cloned under the
 * table, the table is laid out and the scroll returns to the top, in that order. The routines put
 * the scroll reset off by a frame.
 */
#include "match/live/UILive.h"

#include "core/ScreenManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Table.h"
#include "match/replay/ReplaySlot.h"

void UILive::SetInfo(const ReplayListInfo& replayListInfo) {
    _replayListInfo = replayListInfo;
    GenerateReplaySlots();
}

void UILive::ClearList() {
    for (auto& row : _listReplaySlot)
        if (auto* r = row.get()) {
            // Out of the table now, so the next layout does not count it while it waits for the
            // end of the frame.
            r->gameObject()->SetParent(nullptr);
            engine::Destroy(r->gameObject());
        }
    _listReplaySlot.clear();
}

void UILive::GenerateReplaySlots() {
    ClearList();
    gui::Table* table = _tableSlot.get();
    // Without a replay list the page ends up empty, since the old rows are already gone.
    if (_replayListInfo.replays && table) {
        int made = 0;
        for (const ReplayInfo& entry : *_replayListInfo.replays) {
            if (made >= MAX_SLOT_NUM) break;
            auto* go = engine::Resources::Instantiate(_goReplaySlot, table->gameObject());
            auto* row = go ? go->GetComponent<ReplaySlot>() : nullptr;
            // Further copies would come from the same template, so the loop stops here and keeps
            // the rows made so far.
            if (!row) {
                if (go) engine::Destroy(go);
                break;
            }
            go->transform().SetLocalPosition({0, 0, 0});
            go->transform().SetLocalScale({1, 1, 1});
            row->SetInfo(entry);
            _listReplaySlot.emplace_back(row);
            ++made;
        }
    }
    if (table) table->Reposition();
    ResetScroll();
}

void UILive::ResetScroll() {
    if (auto* scroll = _scrollView.get()) {
        scroll->contentPivot = gui::Pivot::Top;
        scroll->ResetPosition();
    }
}

// The shift is relative to the current position: with a notch of 40, y goes from 0 to -40, and a
// second call would make it -80.
void UILive::ResetTopUI() {
    auto* top = _goTopUI.get();
    auto* screen = ScreenManager::Instance();
    if (!top || !screen) return;
    auto pos = top->transform().LocalPosition();
    pos.y -= static_cast<float>(screen->NotchTopSize);
    top->transform().SetLocalPosition(pos);
}

engine::Routine UILive::ResetForUINotch() {
    ResetTopUI();
    co_await ResetScrollView();
}

engine::Routine UILive::ResetScrollView() {
    co_await engine::NextFrame();
    ResetScroll();
}

void UILive::ResetUI() {
    StartRoutine(ResetScrollView());
}
