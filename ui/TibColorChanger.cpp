/*
 * Looks up the three widgets once in Awake and later colours whichever of them were found, so
 * SetColor has nothing to paint before Awake has run.
 */
#include "ui/TibColorChanger.h"

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"

void TibColorChanger::Awake() {
    m_sprite = GetComponent<gui::Sprite>();
    m_label = GetComponent<gui::Label>();
    m_texture = GetComponent<gui::Texture>();
}

void TibColorChanger::SetColor(int colorIndex) {
    // With an empty list the size is 0 and each index is turned away here.
    if (colorIndex < 0 || colorIndex >= static_cast<int>(ColorList.size())) return;
    const engine::Color c = ColorList[colorIndex];
    if (auto* s = m_sprite.get()) s->SetColor(c);
    if (auto* l = m_label.get()) l->SetColor(c);
    if (auto* t = m_texture.get()) t->SetColor(c);
}

engine::Color TibColorChanger::GetColor(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(ColorList.size())) return engine::Color::White();
    return ColorList[idx];
}
