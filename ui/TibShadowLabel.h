#pragma once

#include "engine/Component.h"

namespace gui {
class Label;
}

// A second label under a label, drawing its shadow or outline: copies the parent label's text in
// the frame after it is created and after every Sync.
class TibShadowLabel : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Sync() { _isSync = false; }
    bool IsSynced() const { return _isSync; }

private:
    engine::Ref<gui::Label> _label;
    engine::Ref<gui::Label> _labelOrigin;
    bool _isSync = false;
};
