#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/LocalData.h"

class LocalMetaData_CARD;

// An owned card: copies (free and bought; never spent), its level 1..10 and the upgrade badge.
// The key is the card's asset code.
class LocalData_CARD : public LocalDataOf<LocalData_CARD> {
public:
    std::int32_t freeValue = 0;
    std::int32_t paidValue = 0;
    std::int32_t level = 1;
    bool isNoti = false;      // an upgrade is possible and its badge is pending
    bool isSkipNoti = false;  // the pending badge has been seen and is silenced

    LocalData_CARD() : LocalDataOf(std::string(), LOCALDATA_TYPE::CARD) {}
    LocalData_CARD(std::string key_, int defaultValue)
        : LocalDataOf(std::move(key_), LOCALDATA_TYPE::CARD), freeValue(defaultValue) {}

    // Adds copies, then, while a lobby is open, re-checks the badge and lights the lobby's card
    // badge when one is due.
    void AddData(int value, bool isfree) override;
    void SetData(int value, bool isfree);
    int GetValue() const;
    // Copies toward the next level: the copies owned less those the levels reached account for.
    int GetCurrentLevelValue() const;
    // One level up (no copies are taken); a card that can at once go up again gets a silenced badge.
    void LevelUp();
    void NotiSkip();
    bool isNotiCheck() const { return isNoti && !isSkipNoti; }
    // The card's table row, looked up on first need and kept; null when the tables do not know
    // the card (then it never shows a badge).
    const LocalMetaData_CARD* MetaAssetCard() const;

    // The open lobby's card-badge switch; empty while no lobby exists. The lobby sets it when it
    // opens and clears it when it closes.
    static void SetLobbyCardNotice(std::function<void()> notice);

    DIAMOND_JSON(LocalData_CARD, freeValue, paidValue, level, isNoti, isSkipNoti, key, type)

private:
    void processNoti(bool isSetSkipNoti);
    void SetCardNoti();

    mutable std::shared_ptr<const LocalMetaData_CARD> metaAssetCard;
};
