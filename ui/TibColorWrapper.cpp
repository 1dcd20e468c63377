/*
 * Awake saves the widget's colour before applying the driven one, Update copies the driven one
 * over, and Restore puts the saved one back.
 */
#include "ui/TibColorWrapper.h"

#include "engine/GameObject.h"
#include "engine/gui/Widget.h"

void TibColorWrapper::Awake() {
    _widget = GetComponent<gui::Widget>();
    if (auto* w = _widget.get()) {
        _oldColor = w->GetColor();
        w->SetColor(Color);
    }
}

void TibColorWrapper::Restore() {
    // The driven colour is reset too; otherwise the next Update would bring the old one back.
    Color = _oldColor;
    if (auto* w = _widget.get()) w->SetColor(_oldColor);
}

void TibColorWrapper::OnEnable() {
    Restore();
}

void TibColorWrapper::OnDisable() {
    Restore();
}

void TibColorWrapper::Update() {
    auto* w = _widget.get();
    if (!w) return;
    if (!IsOnlyAlpha) {
        w->SetColor(Color);
        return;
    }
    // Red, green and blue come from the widget, so other code may still change them.
    engine::Color c = w->GetColor();
    c.a = Color.a;
    w->SetColor(c);
}

void TibColorWrapper::SetColor(engine::Color c) {
    _oldColor = Color = c;
    if (auto* w = _widget.get()) w->SetColor(c);
}

engine::Color TibColorWrapper::GetColor() const {
    if (auto* w = _widget.get()) return w->GetColor();
    return Color;
}
