#pragma once

#include <string>

#include "engine/Json.h"

class ReplayListInfo;

// Where replay documents come from here: the game server's replay folder, one
// "replay-<id>.json" per stored match. The folder is the setting "replay_dir", by default the
// game server's folder beside the client's data folder.
class ReplayLibrary {
public:
    static std::string Folder();
    // The list document of every readable replay in `folder`, newest first. A document that does
    // not read is left out with a log line; a missing folder gives an empty list.
    static ReplayListInfo ReadList(const std::string& folder);
    // A list document from elsewhere, with each entry's decks parsed. An entry whose decks do not
    // read is left out with a log line; false with the reason when the document is no list at all.
    static bool ReadListDocument(const engine::json::Json& document, ReplayListInfo& out, std::string* error);
    // The replay document of one stored match; false with the reason when it is missing or not JSON.
    static bool ReadDocument(const std::string& folder, int gameReplayId, engine::json::Json& out,
                             std::string* error);
};
