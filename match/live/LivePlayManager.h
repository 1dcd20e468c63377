#pragma once

#include "match/live/GamePlayManager.h"

// The match manager of the live match scene (live and tutorial matches alike). It adds nothing:
// the scene's start does no work of its own here.
class LivePlayManager : public GamePlayManager {
public:
    void Start() override;
};
