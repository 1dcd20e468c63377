#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace gui {
class Sprite;
}

// Switches the sprite on its object to the atlas sprite named Prefix + a value; no value hides the
// object.
class TibSpriteChanger : public engine::Component {
public:
    explicit TibSpriteChanger(std::string prefix = {}) : Prefix(std::move(prefix)) {}

    void Awake() override;

    // Writes the sprite name only when it changes.
    void SetSprite(const std::optional<std::string>& variable);
    // Prefix + `variable`, or `defaultVariable` when the atlas has no sprite of that name.
    void SetDefaultSprite(const std::optional<std::string>& variable,
                          const std::optional<std::string>& defaultVariable);
    gui::Sprite* GetSprite() const { return m_sprite.get(); }

    std::string Prefix;
    std::string oldSpriteName;

private:
    engine::Ref<gui::Sprite> m_sprite;
};
