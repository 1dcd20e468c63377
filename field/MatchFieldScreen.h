#pragma once

#include "field/FieldScreen.h"

// The field's callbacks delivered to the match screen of the scene's match manager; each does
// nothing while the scene has no match screen.
class MatchFieldScreen : public FieldScreen {
public:
    void ShowResultFinal() override;
    void ShowBaseOut(OutType outType) override;
    void ShowBaseSafe() override;
    void AddScore() override;
    void OnFinishResultFinal() override;
    bool IsTwoOut() const override;
};
