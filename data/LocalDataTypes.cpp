/*
 * Fills the static registry that maps each saved-data key to its kind and starting value. Awake or
 * a direct caller runs Init, which gets the card lists from the set source or the game tables,
 * then clears the map and adds fixed keys and card keys through one Filler. Filler checks each key
 * and remembers any refusal, so filling runs to the end and the result still tells of the failure.
 * A source set with SetCardSource takes effect at the next Init without arguments.
 */
#include "data/LocalDataTypes.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_PRICE_Default.h"
#include "data/LocalMetaDataManager.h"
#include "data/Persistence.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

OrderedMap<LocalDataInfo> LocalDataTypes::_DataTypes;

namespace {

// Built on first use, so a source can be set even before this file's globals are constructed.
LocalDataTypes::CardSource& CardSourceSlot() {
    static LocalDataTypes::CardSource source;
    return source;
}

// Adds the keys in order; a key refused (already present or not a safe file name) is logged and
// skipped, so one bad card code does not cost every key after it.
class Filler {
public:
    explicit Filler(OrderedMap<LocalDataInfo>& map) : map_(map) {}

    void Add(const std::string& key, LOCALDATA_TYPE type, LocalDataInfo::Default value) {
        if (!LocalDataTypes::IsSafeKey(key)) {
            engine::Log::Error("LocalDataTypes : key refused, not a file name: " + key);
            ok_ = false;
            return;
        }
        if (!map_.Add(key, LocalDataInfo{type, std::move(value)})) {
            engine::Log::Error("LocalDataTypes : key registered twice: " + key);
            ok_ = false;
        }
    }
    void Good(const std::string& key, int value) { Add(key, LOCALDATA_TYPE::GOOD, value); }
    void Ticket(const std::string& key, int max) { Add(key, LOCALDATA_TYPE::TICKET, max); }
    void Text(const std::string& key, std::string value) { Add(key, LOCALDATA_TYPE::TEXT, std::move(value)); }
    bool Ok() const { return ok_; }

private:
    OrderedMap<LocalDataInfo>& map_;
    bool ok_ = true;
};

}  // namespace

void LocalDataTypes::Awake() {
    // A component that does not get the instance stops here, so it does not clear and refill the
    // registry.
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    Init();
}

void LocalDataTypes::SetCardSource(CardSource source) {
    CardSourceSlot() = std::move(source);
}

bool LocalDataTypes::Init() {
    LocalDataCardList cards;
    // An empty std::function tests false, which is how clearing the source brings back the tables.
    const bool read = CardSourceSlot() ? CardSourceSlot()(cards) : ReadCardsFromTables(cards);
    if (!read) engine::Log::Error("LocalDataTypes : the card tables could not be read; no card keys");
    // Init(cards) must stand first: with `read` on the left, a failed read would short-circuit the
    // && and leave the registry unfilled, without even the keys that need no card.
    return Init(cards) && read;
}

const LocalDataInfo* LocalDataTypes::Find(const std::string& key) {
    return _DataTypes.Find(key);
}

bool LocalDataTypes::IsSafeKey(const std::string& key) {
    // Refusing a leading dot rules out "." and "..", and the character test below rules out
    // slashes, so a key cannot point outside its folder. "DECK_00" passes; "a/b" and ".x" do not.
    if (key.empty() || key.size() > 128 || key.front() == '.') return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        // Explicit ranges keep the answer independent of the locale, which isalnum would not.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

bool LocalDataTypes::Init(const LocalDataCardList& cardList) {
    // Copied because the start deck is cut to ten entries. The starter test further down uses the
    // cut list, so an eleventh code would begin with 0 copies, not 1.
    LocalDataCardList cards = cardList;
    if (cards.startDeck.size() > 10) cards.startDeck.resize(10);
    // Entries from an earlier fill go away here, so a pointer got from Find must not be kept
    // across Init. The QuitTime default below is the moment of this call, not the moment a record
    // is built from it.
    _DataTypes.clear();
    Filler f(_DataTypes);
    // The local time in its 64-bit binary form, as the daily-reset clock reads it.
    f.Text("QuitTime", std::to_string(engine::WallClock::ToLocalBinary(engine::WallClock::LocalNow())));
    f.Good("HavePresetSlotCount", 2);
    f.Good("SelectedPresetSlot", 0);
    f.Good("FreeRewardElapsedIndex", 0);

    for (int i = 0; i < 5; ++i) f.Ticket("PersonalShopBuyed_" + std::to_string(i), 1);
    f.Ticket("PersonalShopReseted", 1);
    f.Text("PersonalRewardSlotItemId", "");
    f.Ticket("PersonalRewardSlotStatus", 4);
    f.Ticket("PersonalSlotItemsReseted", 1);
    for (int i = 0; i < 5; ++i) {
        f.Text("PersonalShopCardId_" + std::to_string(i), "");
        f.Good("PersonalShopCardCount_" + std::to_string(i), 0);
    }

    f.Good("HobbyBoxAppearanceOverlayCount", 0);
    f.Ticket("PlayerCollectionElapsedCount", 10);
    f.Good("ForceBotMatch", 0);

    // Entry i is numbered i, so ten codes get 0 to 9. With no start deck the list is empty and the
    // deck keys are registered all the same.
    auto startDeck = std::make_shared<LocalData_DeckInfo>();
    for (std::size_t i = 0; i < cards.startDeck.size(); ++i)
        startDeck->_DeckList.emplace_back(cards.startDeck[i], static_cast<int>(i));
    // Pointing to const lets DECK and the five presets share one object without any of them
    // changing the others' default.
    std::shared_ptr<const LocalData_DeckInfo> deckDefault = startDeck;
    f.Add("DECK", LOCALDATA_TYPE::DECK, deckDefault);
    for (int i = 0; i < 5; ++i) f.Add(LocalData_DeckInfo::PresetKey(i), LOCALDATA_TYPE::DECK, deckDefault);
    f.Good("DeckSplited", 0);

    f.Good("Review_Popup_Count", 0);
    f.Good("LEVEL", 1);
    f.Good("WIN_COUNT", 0);
    f.Good("LOSE_COUNT", 0);
    f.Good("DRAW_COUNT", 0);
    f.Good("EXP", 0);
    f.Add("PRICE_LEVEL", LOCALDATA_TYPE::PRICE,
          std::make_shared<const LocalData_PRICE_Default>("EXP", LOCALDATA_TYPE::GOOD,
                                                          std::vector<int>{2, 3, 4, 5, 10, 20, 30, 40, 50}));

    // Families of the same index range listed together share one loop: both keys of an index
    // go in together.
    for (int i = 0; i <= 5; ++i) {
        f.Good("STADIUM_" + std::to_string(i) + "_Trophy", 0);
        f.Ticket("STADIUM_" + std::to_string(i) + "_TICKET_NEW", 1);
    }
    f.Good("Trophy", 0);
    f.Good("AcquiredTrophy", 0);
    f.Good("COIN", 300);
    f.Good("GEM", 50);
    f.Good("HOMEPLATE", 9);
    f.Good("KORRIN_POINT", 0);
    f.Text("USER_NAME", "Player");
    f.Ticket("USER_NAME_FIRSTCHANGE", 1);
    // Only index 0 starts at 1; indexes 1 and 2 start at 0.
    for (int i = 0; i < 3; ++i) f.Good("EmoticonOwner_" + std::to_string(i), i == 0 ? 1 : 0);
    f.Good("SurpriseBoxFailCount", 0);
    f.Good("HobbyBoxFailCount", 0);

    // Cards come after many fixed keys, so a code equal to one of those, or listed twice, is
    // refused and logged by Add. A start-deck code missing from cardCodes gets no key from this
    // loop.
    for (const std::string& code : cards.cardCodes) {
        const bool starter =
            std::find(cards.startDeck.begin(), cards.startDeck.end(), code) != cards.startDeck.end();
        // The value is 1 however often the code occurs in the start deck.
        f.Add(code, LOCALDATA_TYPE::CARD, starter ? 1 : 0);
    }

    f.Good("Match_PlayerMatchDisable", 0);
    f.Good("League_DataSendDisable", 0);
    f.Good("League_Status", 0);
    f.Text("League_StartTime", "");
    f.Good("League_Grade", 0);
    f.Good("League_Homeplate", 0);
    f.Good("League_StartHomeplate", 0);
    for (int i = 0; i < 9; ++i) {
        f.Text("League_CompetitorId_" + std::to_string(i), "");
        f.Good("League_CompetitorStartHomeplate_" + std::to_string(i), 0);
    }

    f.Good("DailyCheck_1_ElapsedCount", 1);
    f.Good("DailyCheck_1_CheckedCount", 0);

    // Guards against paying twice, saved in the same all-or-nothing save as what they pay: the
    // league whose end reward was paid, and the mailbox messages applied but not yet removed.
    f.Text("League_RewardPaidStart", "");
    f.Text("Mailbox_AppliedMessages", "");
    // True only when no key was refused; on false the accepted keys remain in the registry.
    return f.Ok();
}

bool LocalDataTypes::ReadCardsFromTables(LocalDataCardList& out) {
    // A card whose row is refused keeps its key, so the copies a player owns are never dropped.
    out.cardCodes = LocalMetaDataManager::GetCardCodes();
    out.startDeck = LocalMetaDataManager::GetStartDeck();
    // Both lists must have entries for success, but the caller registers whatever was read: codes
    // without a start deck still become keys, each with 0 copies.
    return !out.cardCodes.empty() && !out.startDeck.empty();
}
