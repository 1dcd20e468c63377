#pragma once

#include <string>

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/gui/EventReceiver.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"

// One visible row of the debug console: a label showing a kept message, with its background, a
// type icon and a selection background. A tap selects it and shows its stack trace.
class TibLog : public engine::Component, public gui::EventReceiver {
public:
    engine::Ref<gui::Sprite> BG_Sprite;
    engine::Ref<gui::Sprite> BG_WarnIcon;
    engine::Ref<gui::Sprite> BG_Selected;
    Log tibLog;

    static inline engine::Ref<TibLog> CurrentLog;
    static constexpr const char* SelectedColor = "[ffffff]";

    // Shows `log` with the icon sprite `icon`, not selected.
    void SetLog(const Log& log, const std::string& icon);
    void OnClick() override;
    // Back to the normal look; clears CurrentLog when it was this row.
    void Deselect();

private:
    gui::Label* RowLabel() const;
    void FitBackgrounds();
};
