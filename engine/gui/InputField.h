#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

class Label;
class Widget;

// A text entry on a label. A press selects it; while selected, typed text goes in at the caret
// and keys edit it (Backspace, Delete, arrows, Home, End; Return submits). The text is checked
// character by character (`validation`, then `onValidate`) and kept within characterLimit
// (code points; 0 for none). The label shows the text as typed, never read as markup, or
// `defaultText` while it is empty and not selected.
class InputField : public engine::Component, public EventReceiver {
public:
    enum class Validation { None, Integer, Float, Alphanumeric, Username, Name, Filename };
    enum class InputType { Standard, Password };

    engine::Ref<Label> label;
    // Shown at the caret, blinking every half second of real time, while the field is selected.
    engine::Ref<Widget> caret;
    std::string defaultText;
    int characterLimit = 0;
    Validation validation = Validation::None;
    InputType inputType = InputType::Standard;
    bool multiLine = false;  // Return inserts a line break instead of submitting
    // Returns the character to insert at `pos` of `text`, or 0 to refuse it.
    std::function<char32_t(const std::u32string& text, int pos, char32_t ch)> onValidate;
    CallbackList onSubmit;
    CallbackList onChange;
    static InputField* current;

    const std::string& Value() const { return value_; }
    // Replaces the text (kept within the limit; no validation, as set by code) and runs onChange
    // when it differs.
    void SetValue(std::string text);
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected);
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int pos);
    // Inserts typed text at the caret, character by character through the validation.
    void Insert(const std::string& utf8);
    void Submit();
    void UpdateLabel();

    void OnSelect(bool selected) override;
    void OnKey(KeyCode key) override;
    void OnInput(const std::string& text) override;

protected:
    void Start() override { UpdateLabel(); }
    void Update() override;

private:
    char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;
    void Changed();

    std::string value_;
    std::u32string chars_;
    int caret_ = 0;
    bool selected_ = false;
};

}  // namespace gui
