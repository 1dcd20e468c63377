#pragma once

// What a player reads on a label, for the journeys' checks.

#include <string>

#include "engine/GameObject.h"
#include "engine/drive/Driver.h"
#include "engine/gui/Label.h"

namespace journey {

// The text of the label at `target` as it reads on screen, or why it cannot be read.
inline std::string Read(const drive::Driver& driver, const drive::Target& target) {
    if (const std::string why = driver.NotShown(target); !why.empty()) return "(" + why + ")";
    engine::GameObject* go = driver.Find(target);
    auto* label = go ? go->GetComponent<gui::Label>() : nullptr;
    return label ? drive::Driver::Normalised(label->ProcessedText()) : "";
}

}  // namespace journey
