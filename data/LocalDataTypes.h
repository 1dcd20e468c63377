#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/LocalDataInfo.h"
#include "data/OrderedMap.h"
#include "engine/Singleton.h"

// The card keys the registry adds: every collectable card code in table order, and the start
// deck's codes (whose cards a new player owns once).
struct LocalDataCardList {
    std::vector<std::string> cardCodes;
    std::vector<std::string> startDeck;
};

// The registry of every saved-data key the client knows, with its kind and default, in the order
// the inventory loads them. Filled when the component is attached at start-up, before the
// inventory's first-frame load. Only registered keys ever become files.
class LocalDataTypes : public engine::Singleton<LocalDataTypes> {
public:
    using CardSource = std::function<bool(LocalDataCardList& out)>;

    static OrderedMap<LocalDataInfo> _DataTypes;

    // Clears and fills the registry, taking the cards from the card source (the game tables
    // unless one was set). False when the cards could not be read or a key was refused; the
    // keys that could be added are there either way.
    static bool Init();
    static bool Init(const LocalDataCardList& cards);

    // The entry of a key, or null when the key is not registered.
    static const LocalDataInfo* Find(const std::string& key);
    static bool IsRegistered(const std::string& key) { return Find(key) != nullptr; }
    // A key that can name a file: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsSafeKey(const std::string& key);

    // Where the card keys come from; an empty function restores the game tables.
    static void SetCardSource(CardSource source);

protected:
    void Awake() override;

private:
    static bool ReadCardsFromTables(LocalDataCardList& out);
};
