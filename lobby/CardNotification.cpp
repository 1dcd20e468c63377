/*
 * Passes an index on to the label changer, or does nothing without one.
 */
#include "lobby/CardNotification.h"

#include "ui/TibLabelChangerParser.h"

void CardNotification::SetNoti(int index) {
    if (auto* lcp = _lcpNoti.get()) lcp->SetLabel(index);
}
