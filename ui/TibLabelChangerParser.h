#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gui {
class Label;
}

// Fills the label on its object with the text of one id of a list, chosen by index.
class TibLabelChangerParser : public engine::Component {
public:
    explicit TibLabelChangerParser(std::vector<std::string> listId = {}) : _listId(std::move(listId)) {}

    void Awake() override;

    // An index outside the list empties the label; an id the table lacks leaves the label as it is.
    void SetLabel(int labelIndex);
    // The id's text (the id itself when the table lacks it); "" for an index outside the list or the
    // id "0".
    std::string GetLabelFormat(int index) const;
    int GetListCount() const { return static_cast<int>(_listId.size()); }

    std::vector<std::string> _listId;

private:
    engine::Ref<gui::Label> _label;
};
