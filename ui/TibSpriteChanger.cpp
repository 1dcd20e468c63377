/*
 * Builds a sprite name from a prefix and a value and writes it to the sprite, remembering the last
 * name so that SetSprite can skip repeats.
 */
#include "ui/TibSpriteChanger.h"

#include "engine/GameObject.h"
#include "engine/gui/Sprite.h"

void TibSpriteChanger::Awake() {
    m_sprite = GetComponent<gui::Sprite>();
}

void TibSpriteChanger::SetSprite(const std::optional<std::string>& variable) {
    if (!variable) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (!m_sprite) {
        m_sprite = GetComponent<gui::Sprite>();
        // The remembered name belongs to the former sprite; if kept, it could stop the same name
        // from reaching the new one.
        oldSpriteName.clear();
    }
    std::string name = Prefix + *variable;
    if (auto* sprite = m_sprite.get(); sprite && name != oldSpriteName) {
        sprite->SetSpriteName(name);
        oldSpriteName = name;
    }
}

void TibSpriteChanger::SetDefaultSprite(const std::optional<std::string>& variable,
                                        const std::optional<std::string>& defaultVariable) {
    if (!variable) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (!m_sprite) m_sprite = GetComponent<gui::Sprite>();
    gui::Sprite* sprite = m_sprite.get();
    if (!sprite) return;
    std::string name = Prefix + *variable;
    sprite->SetSpriteName(name);
    // Remembered too, so that a later SetSprite of another value is not taken for a repeat.
    oldSpriteName = name;
    // The check comes after the name is written, since it concerns the sprite as now named. An
    // absent default hides the object.
    if (!sprite->IsValid()) SetSprite(defaultVariable);
}
