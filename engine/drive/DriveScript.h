#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drive/Driver.h"
#include "engine/drive/Target.h"

namespace drive {

// A list of player steps read from text, one a line:
//   tap TARGET | hold TARGET SECONDS | drag TARGET TARGET [HOLD_SECONDS]
//   key back|backspace|return | type TEXT
//   wait TARGET [SECONDS] | expect-text TEXT | screenshot FILE | frames N
//   list (prints the texts shown and what can be tapped, for whoever writes a script)
//   save-text TARGET FILE | wait-file FILE [SECONDS] | type-file FILE [SECONDS]
//   repeat N ... end | until TARGET [SECONDS] ... end | if TARGET ... end | unless TARGET ... end
// TARGET is an object path, "text:" and a shown text, or "x,y" in design pixels from the top-left
// corner. A word holding spaces is written in double quotes (text:"Play now"); "#" starts a
// comment line.
class DriveScript {
public:
    struct Step {
        enum class Verb {
            Tap,
            Hold,
            Drag,
            Key,
            Type,
            Wait,
            ExpectText,
            Screenshot,
            Frames,
            List,
            SaveText,
            WaitFile,
            TypeFile,
            Repeat,
            Until,
            If,
            Unless,
            End
        } verb;
        int line = 0;
        std::string source;  // the line as written
        Target target, to;
        std::string
            text;  // expect-text's and type's text, the file of screenshot, save-text, wait-file, type-file
        gui::KeyCode key = gui::KeyCode::None;
        double seconds = 0;   // hold time, the bound of wait, until and the file waits, the drag's hold
        int frames = 0;       // frames' count, repeat's passes
        std::size_t end = 0;  // a block's own "end" step, by index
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
    Result RunSteps(Driver& driver, std::size_t first, std::size_t last) const;
    Result RunStep(Driver& driver, const Step& step) const;

    std::vector<Step> steps_;
};

}  // namespace drive
