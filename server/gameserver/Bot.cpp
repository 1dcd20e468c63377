/*
 * Builds the server's own opponent from the settings, the card table and the human's level, Elo
 * and deck, then picks the hand slot it plays. All chance comes from the generator passed in, and
 * neither function keeps state between calls.
 */
#include "server/gameserver/Bot.h"

#include <algorithm>

namespace gameserver {

BotProfile MakeBot(const ServerSettings& settings, const CardTable& table, engine::RandomGenerator& random,
                   int playerLevel, int playerElo, const std::vector<TacticCard>& playerDeck) {
    BotProfile bot;
    bot.TeamName = settings.BotNames.empty()
                       ? "Bot"
                       : settings.BotNames[random.Range(0, static_cast<int>(settings.BotNames.size()))];
    bot.Country =
        settings.BotCountries.empty()
            ? "kr"
            : settings.BotCountries[random.Range(0, static_cast<int>(settings.BotCountries.size()))];
    // Range excludes its upper bound, as the list picks above rely on, so this shifts the level by
    // -2 to +2.
    bot.Level = std::max(1, playerLevel + random.Range(-2, 3));
    bot.Elo = std::max(0, playerElo + random.Range(-50, 51));

    int total = 0, count = 0;
    for (const auto& card : playerDeck) {
        if (!IsBasicCardName(card.Name)) {
            total += card.Lv;
            ++count;
        }
    }
    // Rounds to the nearest level: cards at 3 and 4 give (7 + 1) / 2 = 4. Fixed cards are not
    // counted, as their constant level 1 would drag it down.
    int average = count > 0 ? (total + count / 2) / count : 1;
    std::vector<std::string> names = StartDeckNames();
    names.push_back(kBasicPitcherCard);
    names.push_back(kBasicBatterCard);
    bot.Deck.reserve(names.size());
    for (const auto& name : names) {
        const CardRow* row = table.Find(name);
        // A name missing from the table is skipped, leaving a shorter deck.
        if (!row) continue;
        int level = IsBasicCardName(name) ? 1 : std::clamp(average + random.Range(-1, 2), 1, 10);
        bot.Deck.push_back(BuildCard(*row, level, settings.DefaultDrawCool));
    }
    return bot;
}

int ChooseBotSlot(const MatchState& state, TeamType side, engine::RandomGenerator& random, bool basicOnly) {
    if (basicOnly) return 0;
    const auto& hand = state.Hand(side);
    std::vector<int> choices;
    // Slot 0 is the fallback for the basic card, so the search starts at 1.
    for (int i = 1; i < static_cast<int>(hand.size()); ++i) {
        if (hand[i].IsAvailable && state.IsEffectCard(hand[i])) choices.push_back(i);
    }
    if (choices.empty()) return 0;
    return choices[random.Range(0, static_cast<int>(choices.size()))];
}

}  // namespace gameserver
