#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace gameserver {

// Every rule constant and time limit of the game server. Defaults are the game's rules; tests shorten
// the match to one inning. Times are in milliseconds.
struct ServerSettings {
    // Match format.
    int Innings = 3;
    int MercyLead = 10;        // a lead this large at the end of a half ends the game
    int MercyWarningLead = 7;  // from this lead the trailing side's warning flag is on
    int MaxTurns = 400;        // a guard: a match this long ends as it stands

    // Cost economy.
    float StartCost = 5.0f;
    float CostPerTurn = 1.5f;
    float CostCap = 15.0f;

    // Hands and cards.
    int HandSize = 5;             // the basic card plus up to four role cards
    int InstantPerHalf = 1;       // INSTANT cards one player may play in one half inning
    int DefaultDrawCool = 2;      // turns a destroyed card waits when its row gives none
    int PlainStrikePercent = 55;  // a pitch without a fired card is a strike this often
    int MaxRematches = 2;         // rematches in a row

    // Time limits.
    int JoinTimeoutMs = 15000;  // a human who has not started the match by then is replaced by a bot
    int FirstTurnReadyTimeoutMs = 45000;
    int TurnReadyTimeoutMs = 30000;
    int PlayTimeoutMs = 15000;  // then the basic card is played for the player
    int RematchTimeoutMs = 15000;
    int PingIntervalMs = 5000;
    int SilenceTimeoutMs = 30000;  // a peer that sends nothing this long is gone
    int LoginTimeoutMs = 30000;    // a connection that does not log in by then is closed
    int IdleAfterGameMs = 600000;  // connections left open after the game end are closed then

    // Bots.
    int BotPlayDelayMinMs = 500;
    int BotPlayDelayMaxMs = 2000;
    int BotRematchDelayMinMs = 1000;
    int BotRematchDelayMaxMs = 2000;
    int BotEmoticonPercent = 8;  // chance per play result that a bot shows an emoticon
    std::vector<std::string> BotNames = {"Rookies", "Sluggers", "Pitchers", "Aces",  "Comets",  "Mariners",
                                         "Rangers", "Hawks",    "Lions",    "Bears", "Dragons", "Giants"};
    std::vector<std::string> BotCountries = {"kr", "us", "jp", "tw", "es", "mx", "do", "ve", "cu", "ca"};

    // Pairing.
    int NormalPairTimeoutMs = 20000;
    int FriendPairTimeoutMs = 90000;
    int BotPairDelayMinMs = 2000;
    int BotPairDelayMaxMs = 4000;

    // Where the server is reached and where it keeps its replays.
    std::string Host = "127.0.0.1";
    int Port = 0;
    int Shards = 0;  // io_contexts; 0: one per core
    std::string DataDir;
    std::string BackendUrl;
    std::uint32_t Seed = 0;  // 0: from the system's random source
    bool WriteReplays = true;

    DIAMOND_JSON(ServerSettings, Innings, MercyLead, MercyWarningLead, MaxTurns, StartCost, CostPerTurn,
                 CostCap, HandSize, InstantPerHalf, DefaultDrawCool, PlainStrikePercent, MaxRematches,
                 JoinTimeoutMs, FirstTurnReadyTimeoutMs, TurnReadyTimeoutMs, PlayTimeoutMs, RematchTimeoutMs,
                 PingIntervalMs, SilenceTimeoutMs, LoginTimeoutMs, IdleAfterGameMs, BotPlayDelayMinMs,
                 BotPlayDelayMaxMs, BotRematchDelayMinMs, BotRematchDelayMaxMs, BotEmoticonPercent, BotNames,
                 BotCountries, NormalPairTimeoutMs, FriendPairTimeoutMs, BotPairDelayMinMs, BotPairDelayMaxMs,
                 Host, Port, Shards, DataDir, BackendUrl, Seed, WriteReplays)
};

}  // namespace gameserver
