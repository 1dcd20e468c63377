#pragma once

#include <string>

#include "engine/Component.h"

namespace gui {
class Label;
}

// Fills the label on its object with the text of a string-table id in the current language. An id
// the table lacks is shown as it is (plain texts pass through), an empty id shows nothing.
class TibLabelParser : public engine::Component {
public:
    explicit TibLabelParser(std::string labelId = {}) : _labelId(std::move(labelId)) {}

    void Awake() override;

    const std::string& Id() const { return _labelId; }
    // A new id refreshes the label; the same id again changes nothing.
    void SetId(std::string id);
    // Nothing while the string table is not loaded.
    void SetLabel();
    // The id's text for use as a format; "" when the table is not loaded or lacks the id.
    std::string GetLabelFormat() const;
    gui::Label* GetLabel();

private:
    std::string _labelId;
    engine::Ref<gui::Label> _label;
};
