#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class BoxCollider;
}
class TibSwitch;

// The bubble of a profile's deck-apply state: "true" or "false", each with its own tap area.
class ProfileNotification : public engine::Component {
public:
    void SetCase(bool isCopyable);
    void Cancel();
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> _goNoti;
    engine::Ref<TibSwitch> _swApplyStatus;
    engine::Ref<gui::BoxCollider> _colliderTrue;
    engine::Ref<gui::BoxCollider> _colliderFalse;
    engine::Ref<TibSwitch> _swDeckApply;
    engine::Ref<gui::BoxCollider> _collider;
};
