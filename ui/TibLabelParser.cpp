/*
 * Shows the table text of one id, on Awake and whenever the id changes. While the table is not
 * loaded the label is left alone, and only the id is kept.
 */
#include "ui/TibLabelParser.h"

#include "core/DataParser.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"

namespace {
DataParser* LoadedTable() {
    DataParser* table = DataParser::Instance();
    return table && table->IsLoaded() ? table : nullptr;
}
}  // namespace

void TibLabelParser::Awake() {
    _label = GetComponent<gui::Label>();
    SetLabel();
}

void TibLabelParser::SetId(std::string id) {
    // Setting the same id again does not refresh the text.
    if (id == _labelId) return;
    _labelId = std::move(id);
    SetLabel();
}

gui::Label* TibLabelParser::GetLabel() {
    if (!_label) _label = GetComponent<gui::Label>();
    return _label.get();
}

void TibLabelParser::SetLabel() {
    DataParser* table = LoadedTable();
    if (!table) return;
    gui::Label* label = GetLabel();
    if (!label) return;
    if (_labelId.empty()) {
        label->SetText("");
        return;
    }
    const StringData* row = table->GetStringData(_labelId);
    // An unknown id is shown as it is, whereas a known row without text empties the label.
    label->SetText(row ? table->GetStringByStringData(row).value_or("") : _labelId);
}

// Unlike SetLabel, gives an empty string for an unknown id.
std::string TibLabelParser::GetLabelFormat() const {
    DataParser* table = LoadedTable();
    if (!table || _labelId.empty()) return {};
    const StringData* row = table->GetStringData(_labelId);
    return row ? table->GetStringByStringData(row).value_or("") : std::string();
}
