/*
 * Default emoticon handling forwards to EmoticonManager, if one exists.
 */
#include "match/CardDeckBoard.h"

#include "match/EmoticonManager.h"

void CardDeckBoard::ShowEmoticon(int index) {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->ShowMyEmoticon(index);
}
