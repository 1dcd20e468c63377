#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class TibLabelChangerParser;

// An advice badge of the deck summary: shows one of its two advice texts by index.
class CardNotification : public engine::Component {
public:
    // An index outside the text list shows an empty text.
    void SetNoti(int index);
    // The advice shown last; -1 before the first.
    int Index() const { return _index; }

    engine::Ref<TibLabelChangerParser> _lcpNoti;

private:
    int _index = -1;
};
