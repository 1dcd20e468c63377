/*
 * Scrolls one flag down by frame time and gives it a new picture when it passes the foot of the
 * column. The controller is then told of the wrap, and it reorders the flags later, in its
 * LateUpdate.
 */
#include "match/live/FlagShuffle.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/gui/Atlas.h"
#include "engine/gui/Sprite.h"
#include "match/live/FlagController.h"

void FlagShuffle::Start() {
    if (auto* sprite = _uiSprite.get()) _height = static_cast<float>(sprite->Height());
    if (auto atlas = gui::Atlas::Load(kFlagAtlas)) _names = atlas->GetListOfSprites();
    // Worked out once here, so a later change to speed has no effect on the movement.
    speedVector = {0, -speed, 0};
    sortTag = flagTag;
    _stop = false;
    SetRandomFlag();
}

void FlagShuffle::Update() {
    if (_stop) return;
    auto& t = gameObject()->transform();
    auto p = t.LocalPosition();
    // Scaled by frame time: at speed 240, a frame of 0.05 seconds moves the flag 12 units down.
    p = p + speedVector * engine::Time::DeltaTime();
    t.SetLocalPosition(p);
    if (p.y <= -_height) {
        SetRandomFlag();
        if (auto* c = controller.get()) c->OnFlagWrapped(flagTag);
    }
}

void FlagShuffle::SetFlag(const std::string& flag) {
    _spriteName = flag;
    if (auto* sprite = _uiSprite.get()) sprite->SetSpriteName(flag);
}

void FlagShuffle::SetRandomFlag() {
    if (_names.empty()) return;
    std::size_t index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_names.size())));
    auto* front = frontFlag.get();
    // A clash with the front flag takes the next name, wrapping at the end: with three names,
    // index 2 becomes 0. With a single name the clash remains.
    if (front && _names[index] == front->SpriteName()) index = (index + 1) % _names.size();
    SetFlag(_names[index]);
}

void FlagShuffle::Stop() {
    _stop = true;
    SetEnabled(false);
}

void FlagShuffle::Resume() {
    _stop = false;
    SetEnabled(true);
}
