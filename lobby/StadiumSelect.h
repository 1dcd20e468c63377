#pragma once

#include "engine/Component.h"

// The home page's stadium carousel.
class StadiumSelect : public engine::Component {
public:
    void SetInfo() {}
};
