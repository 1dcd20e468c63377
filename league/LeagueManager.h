#pragma once

#include "engine/Singleton.h"

// The asynchronous league: competitor records in the realtime database and their local
// cache. Comes with the start-up template.
class LeagueManager : public engine::Singleton<LeagueManager> {
public:
    void Awake() override;
};
