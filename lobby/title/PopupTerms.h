#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIPopup.h"

namespace gui {
class Toggle;
}

// Asks for consent to the terms of service and the privacy policy on the first launch. Once both
// toggles are on the consent is stored and, half a second later, the title goes on.
class PopupTerms : public UIPopup {
public:
    static constexpr const char* kTemplate = "PopupTerms";
    static constexpr double kCloseDelay = 0.5;

    static PopupTerms* Create(bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo() {}
    void OnClickTerm();
    void OnClickPolicy();
    // Bound to both toggles' change.
    void CheckToggles();
    engine::Routine RemovePopup();
    // Without consent there is nothing to go back to: the back key and a background tap keep it open.
    void OnClickClose() override;
    bool Consented() const { return consented_; }

    engine::Ref<gui::Toggle> _toggleTerms;
    engine::Ref<gui::Toggle> _togglePolicy;

private:
    bool consented_ = false;
};
