#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

struct ClientStartOptions {
    std::string configFile;        // settings file; empty: the environment alone
    std::string lang;              // "KO", "TW", "JA", "ES" or "EN": stored as the text language
    std::optional<unsigned> seed;  // seed of the game's shared random sequence
};

// Opens the preferences in the data folder, applies the settings, registers the scenes and asks
// for INIT. False (with the reason logged) when the client cannot start.
bool StartClient(engine::Engine& engine, const ClientStartOptions& options);
// Delivers the quit event to every live object, runs the frame that carries it and saves the
// preferences.
void StopClient(engine::Engine& engine);
