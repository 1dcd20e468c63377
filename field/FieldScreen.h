#pragma once

// What the field calls on the match screen while a play runs: the result caption, out and safe
// marks, runs, and the end of the play. The match screen registers itself through FieldMatch.
class FieldScreen {
public:
    enum class OutType { B1 = 0, B2 = 1, B3 = 2, HOME = 3, FIELD = 4 };

    virtual ~FieldScreen() = default;
    virtual void ShowResultFinal() = 0;
    virtual void ShowBaseOut(OutType outType) = 0;
    virtual void ShowBaseSafe() = 0;
    virtual void AddScore() = 0;
    virtual void OnFinishResultFinal() = 0;
    // The scoreboard shows its second out marker.
    virtual bool IsTwoOut() const = 0;
};
