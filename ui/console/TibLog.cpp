/*
 * Fills a list row from a kept message and moves the single selection between rows through the
 * shared CurrentLog.
 */
#include "ui/console/TibLog.h"

#include "engine/GameObject.h"
#include "ui/console/InGameLog.h"

gui::Label* TibLog::RowLabel() const {
    return GetComponent<gui::Label>();
}

void TibLog::FitBackgrounds() {
    gui::Label* label = RowLabel();
    if (!label) return;
    // Rows grow with wrapped text; the backgrounds follow.
    for (gui::Sprite* s : {BG_Sprite.get(), BG_Selected.get()})
        if (s) s->SetDimensions(s->Width(), label->Height());
}

void TibLog::SetLog(const Log& log, const std::string& icon) {
    // Rows are reused for other messages, so the selection must not carry over to the new one.
    if (CurrentLog == this) CurrentLog = nullptr;
    tibLog = log;
    if (BG_Selected) BG_Selected->gameObject()->SetActive(false);
    if (BG_WarnIcon) BG_WarnIcon->SetSpriteName(icon);
    if (gui::Label* label = RowLabel()) label->SetText(log.Text());
    FitBackgrounds();
}

void TibLog::Deselect() {
    if (BG_Selected) BG_Selected->gameObject()->SetActive(false);
    // OnClick replaced the text with the coloured condition; this brings the normal text back.
    if (gui::Label* label = RowLabel()) label->SetText(tibLog.Text());
    if (CurrentLog == this) CurrentLog = nullptr;
}

void TibLog::OnClick() {
    // Tapping the selected row again skips this step, so it stays selected and its trace is shown
    // once more.
    if (TibLog* previous = CurrentLog.get(); previous && previous != this) previous->Deselect();
    CurrentLog = this;
    if (BG_Selected) BG_Selected->gameObject()->SetActive(true);
    if (gui::Label* label = RowLabel()) label->SetText(SelectedColor + tibLog.condition);
    if (InGameLog* console = InGameLog::Instance()) console->ShowStackTrace(tibLog);
}
