#pragma once

// A screen whose bars make room for a notch: the lobby shell and the match screen implement it, and
// the screen fit calls it once the notch sizes are known.
class NotchRepositioner {
public:
    virtual ~NotchRepositioner() = default;
    virtual void RepositionUINotch() = 0;
};
