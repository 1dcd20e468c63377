/*
 * Switches between sprite animations so that one at most is shown, scaling its speed from frame
 * rates recorded beforehand.
 */
#include "field/FieldAnim.h"

#include "engine/GameObject.h"
#include "field/FieldMath.h"
#include "ui/CustomizeUISpriteAnimation.h"

namespace field {

std::vector<int> RecordFps(const AnimList& list) {
    std::vector<int> out;
    // A missing animation records 0, which keeps the rates aligned with the list's indices.
    for (auto& a : list) out.push_back(a ? a->framesPerSecond() : 0);
    return out;
}

void PlayAnim(const AnimList& list, int index, const std::vector<int>* originalFps, bool reenable) {
    for (auto& a : list)
        if (a) a->gameObject()->SetActive(false);
    // Everything is already hidden here, so an invalid index leaves nothing showing.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    auto* a = list[index].get();
    if (originalFps && index < static_cast<int>(originalFps->size()))
        a->SetFramesPerSecond(ScaledFps((*originalFps)[index]));
    if (reenable) a->SetEnabled(true);
    a->ResetToBeginning();
    a->gameObject()->SetActive(true);
}

}  // namespace field
