#pragma once

#include "engine/Component.h"

// Holds the number of the preview animation a preview button plays.
class EmoticonInventoryPreviewButton : public engine::Component {
public:
    int _Index = 0;
};
