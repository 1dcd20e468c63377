#pragma once

#include "engine/Component.h"

// Attribution service. Not a single instance: it only keeps its object across scene loads.
class AdjustMng : public engine::Component {
public:
    void Awake() override;
};
