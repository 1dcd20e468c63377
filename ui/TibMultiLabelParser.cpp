/*
 * Resolves a list of entries against the string table and writes the joined text to the label that
 * Awake looks up. Awake has to fetch the label before it calls SetLabel, which gives up without
 * one. A call made while the table is not loaded leaves the label as it was.
 */
#include "ui/TibMultiLabelParser.h"

#include "core/DataParser.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"

void TibMultiLabelParser::Awake() {
    _label = GetComponent<gui::Label>();
    SetLabel();
}

void TibMultiLabelParser::SetLabel() {
    DataParser* table = DataParser::Instance();
    if (!table || !table->IsLoaded()) return;
    gui::Label* label = _label.get();
    if (!label) return;
    std::string text;
    for (size_t i = 0; i < _labelIds.size(); ++i) {
        const std::string& entry = _labelIds[i];
        if (!entry.empty() && entry[0] == '@')
            text += entry.substr(1);
        else if (const StringData* row = table->GetStringData(entry))
            text += table->GetStringByStringData(row).value_or("");
        else
            text += entry;
        // Only between entries: "@a" and "@b" with the separator "-" give "a-b".
        if (i + 1 < _labelIds.size()) text += seperator;
    }
    label->SetText(text);
}

std::string TibMultiLabelParser::GetLabelFormat(int index) const {
    DataParser* table = DataParser::Instance();
    if (!table || index < 0 || index >= static_cast<int>(_labelIds.size())) return {};
    const StringData* row = table->GetStringData(_labelIds[index]);
    return row ? table->GetStringByStringData(row).value_or("") : std::string();
}
