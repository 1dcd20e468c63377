/*
 * Looks up ids of the list in the shared string table, either to fill the label or to return the
 * text.
 */
#include "ui/TibLabelChangerParser.h"

#include "core/DataParser.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"

void TibLabelChangerParser::Awake() {
    _label = GetComponent<gui::Label>();
}

void TibLabelChangerParser::SetLabel(int labelIndex) {
    gui::Label* label = _label.get();
    if (!label) return;
    if (labelIndex < 0 || labelIndex >= GetListCount()) {
        label->SetText("");
        return;
    }
    DataParser* table = DataParser::Instance();
    // Without a table the label keeps its text, while GetLabelFormat returns the bare id.
    if (!table) return;
    // A row that yields no text empties the label.
    if (const StringData* row = table->GetStringData(_listId[labelIndex]))
        label->SetText(table->GetStringByStringData(row).value_or(""));
}

std::string TibLabelChangerParser::GetLabelFormat(int index) const {
    if (_listId.empty() || index < 0 || index >= GetListCount() || _listId[index] == "0") return {};
    DataParser* table = DataParser::Instance();
    return table ? table->GetStringById(_listId[index]) : _listId[index];
}
