#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace gui {
class Sprite;
}
class FlagController;

// One flag of the opponent's flag roulette: it scrolls down and, once past the bottom of its
// column, shows another random flag (never the one the flag in front of it shows) and tells its
// controller, which moves it to the top.
class FlagShuffle : public engine::Component {
public:
    static constexpr const char* kFlagAtlas = "MatchFlag";

    void Start() override;
    void Update() override;

    void SetFlag(const std::string& flag);
    void SetRandomFlag();
    void Stop();
    void Resume();
    const std::string& SpriteName() const { return _spriteName; }

    engine::Ref<gui::Sprite> _uiSprite;
    engine::Ref<FlagShuffle> frontFlag;
    engine::Ref<FlagController> controller;
    int flagTag = 1;
    int sortTag = 1;
    float speed = 240;
    float _height = 40;

private:
    engine::Vector3 speedVector{};
    std::vector<std::string> _names;
    std::string _spriteName;
    bool _stop = false;
};
