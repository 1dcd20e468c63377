#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class ScrollView;
}
class TibTable;

// A full-screen list whose rows are the template's; shown once its rows are stacked.
class PopupStage : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupStage";
    engine::Ref<gui::ScrollView> _scrollView;
    engine::Ref<TibTable> _tibTable;

    static PopupStage* Create(bool isAccumulate = false, bool hasDimmedLayer = false);
    void SetInfo();
    engine::Routine ResetPosition() override;

private:
    void ResetScroll();
};
