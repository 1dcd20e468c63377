#pragma once

#include "engine/Object.h"
#include "ui/UIPopup.h"

namespace engine {
class GameObject;
}
namespace gui {
class Widget;
}

// Base of the full-screen popups: leaves room for a notch or a curved bottom edge by moving its
// top group down and its bottom group up, and stretching its top filler. Any of the three may be
// left empty in a template.
class UIFullScreenPopup : public UIPopup {
public:
    void CheckNotch() override;

    engine::Ref<gui::Widget> _sprDummyTop;
    engine::Ref<engine::GameObject> _goTopUI;
    engine::Ref<engine::GameObject> _goBottomUI;
};
