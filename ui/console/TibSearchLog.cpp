/*
 * Start subscribes to the input's submit event through a Ref, so the callback does nothing once
 * that gives null.
 */
#include "ui/console/TibSearchLog.h"

#include "engine/gui/TextLayout.h"
#include "ui/console/InGameLog.h"

void TibSearchLog::Start() {
    mInput = GetComponent<gui::InputField>();
    if (!mInput) return;
    if (mInput->label) mInput->label->SetMaxLineCount(1);
    engine::Ref<TibSearchLog> self(this);
    handler_ = mInput->onSubmit.Add([self] {
        if (auto* search = self.get()) search->OnSubmit();
    });
}

void TibSearchLog::OnSubmit() {
    if (!mInput) return;
    std::string word = gui::StripMarkup(mInput->Value());
    // Tested after stripping: input made of markup alone starts no search and stays in the field.
    if (word.empty()) return;
    if (InGameLog* console = InGameLog::Instance()) console->SearchLog(word);
    mInput->SetValue("");
    mInput->SetSelected(false);
}
