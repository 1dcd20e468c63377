/*
 * Lays out text lines in a ring of label cells that runs from mTopIdx to mBottomIdx. Add stores
 * the text and has PlaceLine put it in a new or recycled cell, or only count it; Update then moves
 * at most one cell per frame, through isAddTop or isAddBottom, and refills it by line number.
 * Content y falls downwards, mHeight is the depth laid out so far, and ScrollY plus a cell's y is
 * its top edge relative to the window's top.
 */
#include "ui/TibTextList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Panel.h"

namespace {
constexpr const char* kNotSetUp = "TibTextList : 에디터 설정 값이 비어 있거나 셀 템플릿에 라벨이 없습니다";
}

void TibTextList::Start() {
    changedCell_ = -1;
    if (!ScrollView || LabelPrefab.empty() || !engine::Templates::Has(LabelPrefab)) {
        engine::Log::Error(kNotSetUp);
        // The flag stays set, even through Clear: lines are still stored and counted, but no
        // longer placed.
        broken_ = true;
    }
}

bool TibTextList::Ready() const {
    return !broken_ && ScrollView && !LabelPrefab.empty();
}

int TibTextList::ScrollY() const {
    return ScrollView ? static_cast<int>(ScrollView->transform().LocalPosition().y) : 0;
}

int TibTextList::PanelHeight() const {
    gui::Panel* p = ScrollView ? ScrollView->GetPanel() : nullptr;
    return p ? static_cast<int>(p->GetViewSize().y) : 0;
}

int TibTextList::CellY(const TextCell& c) const {
    return c.label ? static_cast<int>(c.label->transform().LocalPosition().y) : 0;
}

int TibTextList::CellHeight(const TextCell& c) const {
    return c.label ? c.label->Height() : 0;
}

void TibTextList::SetCellY(TextCell& c, int y) {
    if (c.label) c.label->transform().SetLocalPosition({0, static_cast<float>(y), 0});
}

void TibTextList::Extend(const TextCell& c) {
    // The maximum keeps mHeight when an earlier line is laid out again: a cell at -180 with height
    // 60 reaches down to 240.
    mHeight = std::max(mHeight, mStartHeight - (CellY(c) - CellHeight(c)));
}

TibTextList::TextCell* TibTextList::ChangedCell() {
    if (changedCell_ < 0 || changedCell_ >= static_cast<int>(mlistTextCell.size())) return nullptr;
    return &mlistTextCell[changedCell_];
}

TibTextList::TextCell* TibTextList::createTextCell() {
    engine::GameObject* go = engine::Resources::Instantiate(LabelPrefab, gameObject());
    gui::Label* label = go ? go->GetComponentInChildren<gui::Label>(true) : nullptr;
    if (!label) {
        engine::Log::Error(kNotSetUp);
        if (go) {
            go->SetActive(false);
            engine::Destroy(go);
        }
        broken_ = true;
        return nullptr;
    }
    if (auto* forwarder = go->GetComponent<gui::DragScrollView>()) forwarder->scrollView = ScrollView;
    label->SetFontSize(FontSize);
    mlistTextCell.push_back({mCount, engine::Ref<gui::Label>(label)});
    mBottomIdx = static_cast<int>(mlistTextCell.size()) - 1;
    return &mlistTextCell.back();
}

// The old top cell becomes the bottom one: with ten cells, top 0 and bottom 9 turn into top 1 and
// bottom 0. Wrapping goes by CellCount, so the pool must be full and CellCount unchanged since it
// was filled.
void TibTextList::addTopIdx() {
    mBottomIdx = mTopIdx;
    mTopIdx = mTopIdx + 1 >= CellCount ? 0 : mTopIdx + 1;
}

void TibTextList::minusTopIdx() {
    mTopIdx = mBottomIdx;
    mBottomIdx = mBottomIdx - 1 < 0 ? CellCount - 1 : mBottomIdx - 1;
}

gui::Label* TibTextList::Add(const std::string& text) {
    mlistText.push_back(text);
    int cell = PlaceLine(text);
    return cell < 0 ? nullptr : mlistTextCell[cell].label.get();
}

// mCount grows on every path, placed or not, so that it stays the number of the next line in
// mlistText.
int TibTextList::PlaceLine(const std::string& text) {
    if (!Ready()) {
        ++mCount;
        return -1;
    }
    // Whether the player was at the newest line is decided before this line adds its height: a
    // tall line must not read as the player having scrolled away.
    const bool following = !IsSeeBottomCell();
    int idx;
    if (static_cast<int>(mlistTextCell.size()) < CellCount) {
        if (!createTextCell()) {
            ++mCount;
            return -1;
        }
        idx = static_cast<int>(mlistTextCell.size()) - 1;
    } else if (!following || mlistTextCell[mBottomIdx].index != mCount - 1) {
        // The player reads older lines, or lines kept meanwhile are not laid out yet: moving a cell
        // to the end now would skip them. The line comes in as the view scrolls down to it.
        ++mCount;
        return -1;
    } else {
        idx = mTopIdx;
        addTopIdx();
    }
    TextCell& c = mlistTextCell[idx];
    c.index = mCount;
    c.label->SetText(text);
    // The cell's top goes at the present depth, then its height, which follows the text just set,
    // is added: at mHeight 120 a line of 60 sits at -120 and leaves 180.
    SetCellY(c, mStartHeight - mHeight);
    changedCell_ = idx;
    changedIdx_ = mCount;
    mHeight += CellHeight(c);
    ++mCount;
    Follow(following);
    return idx;
}

bool TibTextList::IsSeeBottomCell() const {
    // With a window of 600, a margin of 100 and mHeight 1000, ScrollY 300 gives -700 and still
    // follows; 299 counts as scrolled up.
    return ScrollY() - mHeight < -BottomOffset - PanelHeight();
}

void TibTextList::updateScroll() {
    Follow(!IsSeeBottomCell());
}

void TibTextList::Follow(bool following) {
    if (!ScrollView) return;
    const int h = PanelHeight();
    const int bottom = ScrollY() - mHeight;
    if (bottom >= -h || !following) {
        ScrollView->UpdateScrollbars(true);
        return;
    }
    // A spring left from the last drag would pull the view back. Moving refreshes the bars.
    ScrollView->DisableSpring();
    // Leaves the end of the content mHeightOffset above the window's lower edge: bottom -650 in a
    // window of 600 moves by 24 + 650 - 600 = 74, to -576.
    ScrollView->MoveRelative({0, static_cast<float>(mHeightOffset - bottom - h), 0});
}

void TibTextList::Update() {
    // What ChangedCell reports holds only until the next Update.
    changedCell_ = -1;
    if (!Ready() || mlistTextCell.empty() || mTopIdx == mBottomIdx) return;
    if (!isAddTop()) isAddBottom();
}

bool TibTextList::isAddTop() {
    if (mlistTextCell.empty()) return false;
    TextCell& top = mlistTextCell[mTopIdx];
    TextCell& bottom = mlistTextCell[mBottomIdx];
    // An older line is wanted only while the top cell's lower edge is less than TopOffset above
    // the window: with height 60 and offset 100, a top edge at 150 goes on, one at 160 does not.
    if (ScrollY() + CellY(top) >= CellHeight(top) + TopOffset) return false;
    if (top.index <= 0) return false;
    // A pool too small to span the window and both margins would otherwise take a cell still in
    // view and hand it back next frame.
    if (-BottomOffset - PanelHeight() < ScrollY() + CellY(bottom)) return false;
    bottom.index = top.index - 1;
    bottom.label->SetText(GetText(bottom.index));
    // Needs the height of the new text, since the cell's lower edge has to meet the old top's
    // upper edge: a line of 60 above a cell at -300 goes to -240.
    SetCellY(bottom, CellY(top) + CellHeight(bottom));
    changedCell_ = mBottomIdx;
    changedIdx_ = bottom.index;
    minusTopIdx();
    ScrollView->UpdateScrollbars(true);
    return true;
}

bool TibTextList::isAddBottom() {
    if (mlistTextCell.empty()) return false;
    TextCell& top = mlistTextCell[mTopIdx];
    TextCell& bottom = mlistTextCell[mBottomIdx];
    if (-BottomOffset - PanelHeight() >= ScrollY() + CellY(bottom)) return false;
    if (GetTextListSize() <= bottom.index + 1) return false;
    // The opposite of the first test in isAddTop, so no single state lets both of them move a
    // cell.
    if (ScrollY() + CellY(top) < CellHeight(top) + TopOffset) return false;
    top.index = bottom.index + 1;
    top.label->SetText(GetText(top.index));
    SetCellY(top, CellY(bottom) - CellHeight(bottom));
    // Lines kept while the player read older ones add their height only now.
    Extend(top);
    changedCell_ = mTopIdx;
    changedIdx_ = top.index;
    addTopIdx();
    ScrollView->UpdateScrollbars(true);
    return true;
}

void TibTextList::updateTextCell() {
    if (!mlistTextCell.empty()) {
        const int n = static_cast<int>(mlistTextCell.size());
        // Restarts at the top cell, so the lines above it keep their old depth: a top at -300 and
        // three cells of 50 give -300, -350, -400 and mHeight 450.
        mHeight = mStartHeight - CellY(mlistTextCell[mTopIdx]);
        for (int k = 0; k < n; ++k) {
            TextCell& c = mlistTextCell[(mTopIdx + k) % n];
            SetCellY(c, mStartHeight - mHeight);
            mHeight += CellHeight(c);
        }
    }
    updateScroll();
}

void TibTextList::ApplyFontSize() {
    // Below one unit the labels would have no height and the layout would collapse.
    FontSize = std::max(kMinFontSize, FontSize);
    for (TextCell& c : mlistTextCell)
        if (c.label) c.label->SetFontSize(FontSize);
}

int TibTextList::SetTextSize(int size) {
    FontSize = size;
    // The font comes first, because updateTextCell stacks the cells by the heights they have then.
    ApplyFontSize();
    updateTextCell();
    return FontSize;
}

int TibTextList::SetTextSizeUp(int size) {
    FontSize += size;
    ApplyFontSize();
    updateTextCell();
    return FontSize;
}

int TibTextList::SetTextSizeDown(int size) {
    FontSize -= size;
    ApplyFontSize();
    updateTextCell();
    if (ScrollView) ScrollView->ResetPosition();
    return FontSize;
}

void TibTextList::Clear() {
    for (TextCell& c : mlistTextCell) {
        if (!c.label) continue;
        engine::GameObject* go = c.label->gameObject();
        // Off at once, so the bounds and the draw of this frame no longer see it.
        go->SetActive(false);
        engine::Destroy(go);
    }
    if (ScrollView) {
        ScrollView->DisableSpring();
        ScrollView->SetCurrentMomentum({});
        if (gui::Panel* p = ScrollView->GetPanel()) p->SetClipOffset({0, 0});
        ScrollView->transform().SetLocalPosition({0, 0, 0});
        ScrollView->UpdateScrollbars(true);
    }
    mlistTextCell.clear();
    mlistText.clear();
    changedCell_ = -1;
    // Line numbers start from 0 again together with the emptied mlistText, which they index.
    mBottomIdx = mStartHeight = mHeight = mCount = mTopIdx = 0;
}

std::string TibTextList::GetText(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(mlistText.size())) return {};
    return mlistText[idx];
}

int TibTextList::GetTextListSize() const {
    return static_cast<int>(mlistText.size());
}
