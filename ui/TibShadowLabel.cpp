/*
 * Blanks its own text in Awake, then copies the parent's once in Update; later changes to the
 * parent's text need a Sync.
 */
#include "ui/TibShadowLabel.h"

#include "engine/GameObject.h"
#include "engine/gui/Label.h"

void TibShadowLabel::Awake() {
    _isSync = false;
    _label = GetComponent<gui::Label>();
    if (auto* parent = gameObject()->Parent()) _labelOrigin = parent->GetComponent<gui::Label>();
    if (_label) _label->SetText("");
}

void TibShadowLabel::Update() {
    if (_isSync || !_label || !_labelOrigin) return;
    _label->SetText(_labelOrigin->Text());
    _isSync = true;
}
