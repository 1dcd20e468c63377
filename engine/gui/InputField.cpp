/*
 * Edits text held as code points in `chars_`, with `value_` as its UTF-8 copy. Typed text passes
 * from OnInput to Insert, which filters each character through Validate; keys arrive in OnKey. An
 * edit that alters the text ends in Changed, which rebuilds `value_`, refreshes the label and runs
 * onChange, so new editing code must end there too. `caret_` is an index from 0 to the length of
 * `chars_`, and Update turns it into a place for the caret widget.
 */
#include "engine/gui/InputField.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Label.h"
#include "engine/gui/TextLayout.h"

#include <cmath>

namespace gui {

InputField* InputField::current = nullptr;

namespace {
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    // Everything above 0x7F counts as a letter, so accented and non-Latin names pass, though the
    // case rules in Validate touch only a to z and A to Z.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c > 0x7F;
}
}  // namespace

char32_t InputField::Validate(const std::u32string& text, int pos, char32_t ch) const {
    // Characters below 0x20 are refused in every mode, tab included. A line break in a multi-line
    // field gets past this test but must still satisfy the mode's own rule.
    if (ch < 0x20 && !(multiLine && ch == '\n')) return 0;
    switch (validation) {
        case Validation::None:
            break;
        case Validation::Integer:
            if (IsDigit(ch)) break;
            if (ch == '-' && pos == 0 && text.find(U'-') == std::u32string::npos) break;
            return 0;
        case Validation::Float:
            if (IsDigit(ch)) break;
            if (ch == '-' && pos == 0 && text.find(U'-') == std::u32string::npos) break;
            if (ch == '.' && text.find(U'.') == std::u32string::npos) break;
            return 0;
        case Validation::Alphanumeric:
            if (IsDigit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) break;
            return 0;
        case Validation::Username:
            if (ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';
            if (IsDigit(ch) || (ch >= 'a' && ch <= 'z') || ch == '_') break;
            return 0;
        case Validation::Name: {
            // The start of the text counts as following a blank, so typing "mary ann" gives "Mary
            // Ann". After an apostrophe the case stays as typed.
            char32_t before = pos > 0 ? text[pos - 1] : U' ';
            if (IsLetter(ch)) {
                // Capital after a blank, small letters inside a word.
                if (before == U' ' && ch >= 'a' && ch <= 'z') ch = ch - 'a' + 'A';
                if (before != U' ' && before != U'\'' && ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';
                break;
            }
            if (ch == U' ' && before != U' ' && pos > 0) break;
            if (ch == U'\'' && before != U'\'' && before != U' ') break;
            return 0;
        }
        case Validation::Filename:
            if (std::u32string_view(U"/\\:*?\"<>|").find(ch) != std::u32string_view::npos) return 0;
            break;
    }
    // The custom check runs last and sees the character after any change of case; its result is
    // what gets inserted.
    return onValidate ? onValidate(text, pos, ch) : ch;
}

void InputField::Changed() {
    value_ = EncodeUtf8(chars_);
    UpdateLabel();
    // Saved and put back so that a handler which changes another field finds `current` pointing to
    // its own field again afterwards.
    InputField* previous = current;
    current = this;
    onChange.Execute();
    current = previous;
}

void InputField::SetValue(std::string text) {
    std::u32string chars = DecodeUtf8(text);
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
    // Equal text runs no onChange and leaves the caret where it is, which also keeps a handler
    // that sets the same value again from recursing.
    if (chars == chars_) {
        UpdateLabel();
        return;
    }
    chars_ = std::move(chars);
    caret_ = static_cast<int>(chars_.size());
    Changed();
}

void InputField::SetSelected(bool selected) {
    if (selected)
        EventSystem::SetSelectedObject(gameObject());
    else if (EventSystem::SelectedObject() == gameObject())
        EventSystem::SetSelectedObject(nullptr);
}

void InputField::SetCaretPosition(int pos) {
    caret_ = std::clamp(pos, 0, static_cast<int>(chars_.size()));
}

void InputField::Insert(const std::string& utf8) {
    bool changed = false;
    for (char32_t ch : DecodeUtf8(utf8)) {
        // Tested for each character, so a long insertion is cut at the limit: with limit 5 and
        // "abc" present, two more go in. Refused characters use up none of the room.
        if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
        char32_t ok = Validate(chars_, caret_, ch);
        if (!ok) continue;
        chars_.insert(chars_.begin() + caret_, ok);
        ++caret_;
        changed = true;
    }
    // One onChange covers the whole insertion, and none runs when every character was refused.
    if (changed) Changed();
}

void InputField::Submit() {
    InputField* previous = current;
    current = this;
    onSubmit.Execute();
    current = previous;
}

void InputField::UpdateLabel() {
    Label* l = label.get();
    if (!l) return;
    l->SetSupportEncoding(false);
    // An empty field that is selected falls through and shows empty text, so the default text
    // disappears on selection.
    if (chars_.empty() && !selected_) {
        l->SetText(defaultText);
        return;
    }
    if (inputType == InputType::Password) {
        // One asterisk per code point, not per byte, keeps the label's character indices in step
        // with `caret_`, which Update passes to CharacterPosition.
        l->SetText(std::string(chars_.size(), '*'));
        return;
    }
    l->SetText(value_);
}

void InputField::OnSelect(bool selected) {
    selected_ = selected;
    if (selected) caret_ = static_cast<int>(chars_.size());
    UpdateLabel();
}

void InputField::OnKey(KeyCode key) {
    if (!selected_ || !IsActiveAndEnabled()) return;
    int n = static_cast<int>(chars_.size());
    switch (key) {
        case KeyCode::Backspace:
            if (caret_ > 0) {
                chars_.erase(chars_.begin() + caret_ - 1);
                // Moved before Changed runs, so a handler reading the caret gets an index that
                // fits the shortened text.
                --caret_;
                Changed();
            }
            break;
        case KeyCode::Delete:
            if (caret_ < n) {
                chars_.erase(chars_.begin() + caret_);
                Changed();
            }
            break;
        case KeyCode::LeftArrow:
            SetCaretPosition(caret_ - 1);
            break;
        case KeyCode::RightArrow:
            SetCaretPosition(caret_ + 1);
            break;
        case KeyCode::Home:
            caret_ = 0;
            break;
        case KeyCode::End:
            caret_ = n;
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // The line break goes through Insert, so the character limit and the validation apply
            // to it as well.
            if (multiLine)
                Insert("\n");
            else
                Submit();
            break;
        default:
            break;
    }
}

void InputField::Update() {
    Widget* c = caret.get();
    Label* l = label.get();
    if (!c) return;
    bool show = selected_ && l;
    if (show) {
        // Visible in the first half of every second of real time.
        double t = engine::Time::RealtimeSinceStartup();
        show = std::fmod(t, 1.0) < 0.5;
        Vector3 local = l->CharacterPosition(caret_);
        // CharacterPosition answers in the label's local space; going through world space lets the
        // caret widget hang under a different parent.
        c->transform().SetPosition(l->transform().TransformPoint(local));
    }
    float alpha = show ? 1.0f : 0.0f;
    if (c->Alpha() != alpha) c->SetAlpha(alpha);
}

void InputField::OnInput(const std::string& text) {
    if (selected_ && IsActiveAndEnabled()) Insert(text);
}

}  // namespace gui
