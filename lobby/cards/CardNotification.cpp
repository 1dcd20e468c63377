/*
 * Remembers the advice index and hands it to the text changer.
 */
#include "lobby/cards/CardNotification.h"

#include "ui/TibLabelChangerParser.h"

void CardNotification::SetNoti(int index) {
    _index = index;
    if (auto* lcp = _lcpNoti.get()) lcp->SetLabel(index);
}
