/*
 * Keeps every message added since the last Clear and fills the base list's reused cells from them,
 * in Add for a new line and in Update for a cell that has moved.
 */
#include "ui/console/TibLogTextList.h"

#include "engine/GameObject.h"
#include "ui/console/TibLog.h"

const char* TibLogTextList::IconName(TibLogType type) {
    switch (type) {
        case TibLogType::ERROR:
            return mErrorIconName;
        case TibLogType::WARNING:
            return mWarningIconName;
        default:
            return mLogIconName;
    }
}

std::string TibLogTextList::GetText(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(mListLog.size())) return {};
    return mListLog[idx].condition;
}

int TibLogTextList::GetTextListSize() const {
    return static_cast<int>(mListLog.size());
}

void TibLogTextList::Clear() {
    TibTextList::Clear();
    mListLog.clear();
}

gui::Label* TibLogTextList::Add(const Log& log) {
    // Read before PlaceLine, which may change the number of cells.
    const bool ownRow = static_cast<int>(mlistTextCell.size()) < CellCount;
    // Stored even when no cell is placed, so Update can fill one later.
    mListLog.push_back(log);
    int cell = PlaceLine(log.Text());
    if (cell < 0) return nullptr;
    gui::Label* label = mlistTextCell[cell].label.get();
    if (auto* row = label->GetComponent<TibLog>()) {
        row->SetLog(log, IconName(log.logType));
        // The count already includes this message: the first (1) shows the background, the second
        // (2) hides it.
        if (ownRow && row->BG_Sprite) row->BG_Sprite->SetEnabled(mListLog.size() % 2 != 0);
    }
    return label;
}

void TibLogTextList::Update() {
    TibTextList::Update();
    TextCell* moved = ChangedCell();
    if (!moved || !moved->label || ChangedIdx() < 0 || ChangedIdx() >= static_cast<int>(mListLog.size()))
        return;
    const Log& log = mListLog[ChangedIdx()];
    if (auto* row = moved->label->GetComponent<TibLog>())
        row->SetLog(log, IconName(log.logType));
    else
        moved->label->SetText(log.Text());
}
