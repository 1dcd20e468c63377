/*
 * Keeps a card's copy counts and level and derives its upgrade badge from them and the card's
 * table row. AddData changes a count and goes through SetCardNoti to processNoti, while LevelUp
 * calls processNoti directly; SetData leaves the badge alone.
 */
#include "data/LocalData_CARD.h"

#include "data/Amount.h"
#include "data/LocalMetaDataManager.h"

namespace {
std::function<void()>& LobbyNotice() {
    static std::function<void()> notice;
    return notice;
}
}  // namespace

void LocalData_CARD::SetLobbyCardNotice(std::function<void()> notice) {
    LobbyNotice() = std::move(notice);
}

void LocalData_CARD::AddData(int value, bool isfree) {
    std::int32_t& part = isfree ? freeValue : paidValue;
    part = AddClamped(part, value);
    _valueChanged = true;
    SetCardNoti();
}

void LocalData_CARD::SetData(int value, bool isfree) {
    (isfree ? freeValue : paidValue) = value;
    _valueChanged = true;
}

int LocalData_CARD::GetValue() const {
    // Added in 64 bits because two counts of 2,000,000,000 would overflow an int; the result is
    // then held at 2,147,483,647.
    return ClampToInt32(static_cast<std::int64_t>(freeValue) + paidValue);
}

int LocalData_CARD::GetCurrentLevelValue() const {
    const LocalMetaData_CARD* row = MetaAssetCard();
    const int counted = row ? row->GetLvCnt(level) : 0;
    return ClampToInt32(static_cast<std::int64_t>(GetValue()) - counted);
}

void LocalData_CARD::LevelUp() {
    level = AddClamped(level, 1);
    // Both flags must be cleared before processNoti, which returns at once while isNoti is set.
    isNoti = false;
    isSkipNoti = false;
    _valueChanged = true;
    processNoti(true);
}

void LocalData_CARD::NotiSkip() {
    if (isNoti && !isSkipNoti) isSkipNoti = true;
    _valueChanged = true;
}

const LocalMetaData_CARD* LocalData_CARD::MetaAssetCard() const {
    // A failed lookup leaves the pointer empty, so the next call tries again.
    if (!metaAssetCard && !key.empty()) metaAssetCard = LocalMetaDataManager::GetCard(key);
    return metaAssetCard.get();
}

void LocalData_CARD::processNoti(bool isSetSkipNoti) {
    const LocalMetaData_CARD* row = MetaAssetCard();
    // A card the tables do not know, or a level outside 1..9 (the top level, or a damaged file),
    // has no next step to show.
    if (!row || level < 1 || row->IsMaxLv(level) || isNoti) return;
    if (GetCurrentLevelValue() < row->GetNextLvCnt(level)) return;
    isNoti = true;
    if (isSetSkipNoti) isSkipNoti = true;
}

void LocalData_CARD::SetCardNoti() {
    // Without a lobby the badge flags are not updated either, only the counts.
    if (!LobbyNotice()) return;
    processNoti(false);
    if (isNotiCheck()) LobbyNotice()();
}
