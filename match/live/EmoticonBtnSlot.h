#pragma once

#include "engine/Component.h"

// One button of the emoticon panel: sends its emoticon to the opponent and plays it on the own
// side.
class EmoticonBtnSlot : public engine::Component {
public:
    enum class EmoType {
        EMO_01 = 0,
        EMO_02,
        EMO_03,
        EMO_04,
        EMO_05,
        EMO_06,
        EMO_07,
        EMO_08,
        EMO_11 = 8,
        EMO_12,
        EMO_13,
        EMO_14,
        EMO_15,
        EMO_16,
        EMO_17,
        EMO_18,
        EMO_21 = 16,
        EMO_22,
        EMO_23,
        EMO_24,
        EMO_25,
        EMO_26,
        EMO_27,
        EMO_28,
    };
    static constexpr int kEmoTypeCount = 24;

    explicit EmoticonBtnSlot(EmoType type = EmoType::EMO_01) : _emoType(type) {}

    void OnClickSlot();

    EmoType _emoType;
};
