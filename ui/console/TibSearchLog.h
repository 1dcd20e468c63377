#pragma once

#include "engine/Component.h"
#include "engine/gui/InputField.h"

// The debug console's search field, on the input's own object: a submitted word filters the
// console's list.
class TibSearchLog : public engine::Component {
public:
    engine::Ref<gui::InputField> mInput;

    // Runs the search with the input (markup symbols stripped), then empties and leaves the
    // input; an empty word does nothing.
    void OnSubmit();

protected:
    void Start() override;

private:
    int handler_ = 0;
};
