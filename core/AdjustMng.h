#pragma once

#include "engine/Component.h"

// Attribution service. Not a single instance: it only keeps its object across scene loads. At its
// start it makes the service's own object ("Adjust") and starts the service with the app token from
// the settings.
class AdjustMng : public engine::Component {
public:
    static constexpr const char* kServiceObject = "Adjust";

    void Awake() override;
    void Start() override;
};
