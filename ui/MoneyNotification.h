#pragma once

#include <string>

#include "ui/SimpleNotification.h"

namespace gui {
class Label;
}

// The bubble of a coin or gem display: how much of the balance is free and how much paid. It opens
// only in Japanese.
class MoneyNotification : public SimpleNotification {
public:
    void OnClick() override;

    engine::Ref<gui::Label> _lbNoti;
    // The string-table format: {0} the free amount, {1} the paid amount.
    std::string _stringId;
    // Coins when true, gems when false.
    bool _isAP = true;
};
