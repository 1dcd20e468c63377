#pragma once

#include "engine/Singleton.h"

// Resource folders: where a replacement copy of the string table may be placed. Comes
// with the start-up template.
class AppContext : public engine::Singleton<AppContext> {
public:
    void Awake() override;
};
