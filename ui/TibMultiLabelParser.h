#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gui {
class Label;
}

// Fills the label on its object with several entries joined by a separator: an entry starting with
// "@" stands for the rest of itself, an id of the string table for its text, anything else for
// itself.
class TibMultiLabelParser : public engine::Component {
public:
    explicit TibMultiLabelParser(std::vector<std::string> ids = {}, std::string separator = " ")
        : _labelIds(std::move(ids)), seperator(std::move(separator)) {}

    void Awake() override;

    // Callers change the list, then call SetLabel.
    std::vector<std::string>& Ids() { return _labelIds; }
    // Nothing while the string table is not loaded; an empty list shows nothing.
    void SetLabel();
    // The text of the entry's id, or "".
    std::string GetLabelFormat(int index) const;
    gui::Label* GetLabel() { return _label.get(); }

    std::vector<std::string> _labelIds;
    std::string seperator;

private:
    engine::Ref<gui::Label> _label;
};
