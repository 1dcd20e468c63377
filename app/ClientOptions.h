#pragma once

#include <optional>
#include <string>
#include <vector>

// Command line of the client executable.
struct ClientOptions {
    bool headless = false;
    int frames = -1;  // run this many frames, then quit; -1 until the game quits
    std::string dataDir;
    std::string configFile;
    std::optional<unsigned> seed;
    std::string lang;
    std::string screenshot;
    std::string safeArea;  // "top,bottom" in pixels, to simulate a notched phone
    std::string assets;
    std::string drive;  // a file of player steps to play, then quit
    bool help = false;

    // Returns an error text for a bad command line.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, ClientOptions& out);
    static const char* Usage();
};
