#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drive/Driver.h"
#include "engine/drive/Target.h"

namespace drive {

// A list of player steps read from text, one a line:
//   tap TARGET | hold TARGET SECONDS | drag TARGET TARGET [HOLD_SECONDS] | key back
//   wait TARGET [SECONDS] | expect-text TEXT | screenshot FILE | frames N
//   list (prints the texts shown and what can be tapped, for whoever writes a script)
// TARGET is an object path, "text:" and a shown text, or "x,y" in design pixels from the top-left
// corner. A word holding spaces is written in double quotes (text:"Play now"); "#" starts a
// comment line.
class DriveScript {
public:
    struct Step {
        enum class Verb { Tap, Hold, Drag, Back, Wait, ExpectText, Screenshot, Frames, List } verb;
        int line = 0;
        std::string source;  // the line as written
        Target target, to;
        std::string text;    // expect-text's text, screenshot's file
        double seconds = 0;  // hold time, wait bound, the drag's hold
        int frames = 0;
    };

    // The steps, or the first line that cannot be read ("line N: why") in `error`.
    static std::optional<DriveScript> Parse(std::string_view text, std::string* error);
    static std::optional<DriveScript> Load(const std::string& path, std::string* error);
    // The words of one line: white space splits, double quotes group, and are dropped.
    static std::optional<std::vector<std::string>> Words(std::string_view line);

    // Runs every step; stops at the first that does not hold: "line N: <verb> <target>: why".
    Result Run(Driver& driver) const;
    // Screenshot paths are taken relative to this folder ("" keeps them as written).
    std::string screenshotFolder;

    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace drive
