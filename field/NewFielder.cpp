/*
 * Gathers a fielder's animations from its hierarchy, plays the one that _animType indexes, and
 * passes a catch on to the shared ball.
 */
#include "field/NewFielder.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "field/CoreResourceManager.h"
#include "field/NewBall.h"
#include "ui/CustomizeUISpriteAnimation.h"

void NewFielder::Awake() {
    // The order found here must match ANIM_TYPE, whose values are used as indices.
    for (auto* a : gameObject()->GetComponentsInChildren<CustomizeUISpriteAnimation>())
        _listSprAnim.emplace_back(a);
    // A wrong count is only logged, so later code can't assume that all eighteen exist.
    if (_listSprAnim.size() != kAnimCount)
        engine::Log::Error(fmt::format("fielder {} has {} animations, not {}", gameObject()->Name(),
                                       _listSprAnim.size(), kAnimCount));
    // Comes after the list is filled, since the rates are taken from it.
    _originalFps = field::RecordFps(_listSprAnim);
}

void NewFielder::OnRun(int direction) {
    switch (direction) {
        case 2:
            _animType = ANIM_TYPE::RUN_02;
            break;
        case 4:
            _animType = ANIM_TYPE::RUN_04;
            break;
        case 6:
            _animType = ANIM_TYPE::RUN_06;
            break;
        case 8:
            _animType = ANIM_TYPE::RUN_08;
            break;
        case 9:
            _animType = ANIM_TYPE::RUN_09;
            break;
        default:
            // An unknown direction replays the current animation.
            break;
    }
    PlayAnim();
}

void NewFielder::OnCatch(ANIM_TYPE animType, bool isSkipAnim) {
    if (!isSkipAnim) SetAnimation(animType);
    auto* core = CoreResourceManager::Instance();
    if (auto* ball = core ? core->Ball() : nullptr) ball->OnCatched();
}

void NewFielder::StopAnim() {
    int i = static_cast<int>(_animType);
    // The list may be shorter than the enum, hence the bounds test.
    if (i < static_cast<int>(_listSprAnim.size()) && _listSprAnim[i]) _listSprAnim[i]->SetEnabled(false);
}

void NewFielder::PlayAnim() {
    field::PlayAnim(_listSprAnim, static_cast<int>(_animType), &_originalFps, true);
}
