#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// Base of every popup: the component on the root object of a popup template. The popup manager
// stacks it, moves its panels to the stack's depths and hands it the back key and background
// taps while it is on top.
class UIPopup : public engine::Component {
public:
    bool HasDimmedLayer() const { return _hasDimmedLayer; }
    void SetHasDimmedLayer(bool value) { _hasDimmedLayer = value; }

    // Moves every panel on the popup's object and its active descendants to the new base depth;
    // each keeps its template depth as an offset above the base. Panels on inactive objects keep
    // their depth.
    void UpdateDepth(int baseDepth);
    int OldBaseDepth() const { return _oldBaseDepth; }

    // Called once, when the popup is stacked.
    virtual void CheckNotch() {}
    // Moves the popup out of view (+10000 on its local z) while it lays itself out.
    virtual void InitPosition();
    // After one frame, moves it back (-10000 on its local z). Started as a routine of the popup.
    virtual engine::Routine ResetPosition();
    // The default close: removes the top-most popup, which is this one only while it is on top.
    virtual void OnClickClose();
    // The back key while this popup is on top.
    virtual void OnBackBtnClick() { OnClickClose(); }

protected:
    int _oldBaseDepth = 0;
    bool _hasDimmedLayer = false;
};
