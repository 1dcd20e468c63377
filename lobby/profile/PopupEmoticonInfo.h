/*
 * Declares a popup that shows one emoticon set and plays its previews, with array sizes taken from
 * EmoticonInventoryManager so that both use the same numbering.
 */
#pragma once

#include <array>

#include "engine/Object.h"
#include "lobby/profile/EmoticonInventoryManager.h"
#include "ui/UIFullScreenPopup.h"

// Previews the eight animations of one emoticon set.
class PopupEmoticonInfo : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupEmoticonInfo";

    static PopupEmoticonInfo* Create(int index, bool isAccumulate = true, bool hasDimmedLayer = true);
    void SetInfo(int index);
    void PlayAnimationPreview(int value);

    std::array<engine::Ref<engine::GameObject>, EmoticonInventoryManager::_AllEmoticonCount> _EmoticonSlots{};
    // Indexed by set, then by animation number.
    std::array<EmoticonInventoryManager::Previews, EmoticonInventoryManager::_AllEmoticonCount>
        _EmoticonPreviewAnis{};
    // The set shown; SetInfo keeps it within the array bounds.
    int _Index = 0;
};
