/*
 * Reads a line-based script into a flat list of steps and plays it against a Driver. Parse splits
 * each line into words, checks them and links every block opener to its end by index, so running
 * needs no further syntax checks. RunSteps walks a range of that list, calling itself for the body
 * of a block and RunStep for a plain step. The first failure stops the run and comes back with the
 * number of the line that caused it.
 */
#include "engine/drive/DriveScript.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Time.h"

namespace drive {

namespace {
// The whole word must be a number: "2s" is refused because parsing stops at the s, and "-1" by the
// sign check. On failure out may already be changed, so callers give up on the line.
bool ToNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Covers just the verbs that open a block, as its one use is the message about a block with no
// end.
const char* VerbName(DriveScript::Step::Verb verb) {
    using V = DriveScript::Step::Verb;
    switch (verb) {
        case V::Repeat:
            return "repeat";
        case V::Until:
            return "until";
        case V::If:
            return "if";
        case V::Unless:
            return "unless";
        default:
            return "";
    }
}

// The first line of a file another process is writing, once that line is whole (it ends in a
// newline); nothing before.
std::optional<std::string> WholeFirstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    // getline sets eof when it runs out of data before a newline. So "ok" without a newline counts
    // as nothing yet, "ok" with one gives "ok", and a lone newline gives an empty line, which is a
    // result.
    if (!std::getline(in, line) || in.eof()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<Target> TargetWord(const std::string& word, std::string& why) {
    auto t = Target::Parse(word);
    if (!t) why = "an empty target";
    return t;
}
}  // namespace

// Quotes switch blanks on and off as separators and are dropped themselves, so a"b c"d is the one
// word ab cd. There is no escape for a quote. Null means a quote was left open.
std::optional<std::vector<std::string>> DriveScript::Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word even if nothing follows, so "" gives an empty word instead of none.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is built.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::optional<DriveScript> DriveScript::Parse(std::string_view text, std::string* error) {
    DriveScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    // Indexes, not pointers, because steps_ may move its elements as it grows.
    std::vector<std::size_t> open;  // the blocks not yet closed, innermost last
    int number = 1;
    for (; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        auto words = Words(line);
        if (!words) return fail("a double quote is not closed");
        // Only a line whose first word starts with # is a comment; a # further on is an ordinary
        // word and counts as an argument.
        if (words->empty() || (*words)[0].starts_with('#')) continue;
        const auto& w = *words;
        const std::string& verb = w[0];
        Step step{};
        step.line = number;
        step.source = line;
        std::string why;
        // Counts the arguments without the verb: arity(1, 2) takes lines of two or three words. A
        // known verb with a wrong count matches no branch and ends at "cannot read".
        auto arity = [&](size_t least, size_t most) { return w.size() >= least + 1 && w.size() <= most + 1; };
        using V = Step::Verb;
        if (verb == "tap" && arity(1, 1)) {
            step.verb = V::Tap;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
        } else if (verb == "hold" && arity(2, 2)) {
            step.verb = V::Hold;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
            if (!ToNumber(w[2], step.seconds)) return fail("hold takes SECONDS, not " + w[2]);
        } else if (verb == "drag" && arity(2, 3)) {
            step.verb = V::Drag;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
            if (auto t = TargetWord(w[2], why))
                step.to = *t;
            else
                return fail(why);
            // The time is optional; without it the step keeps the seconds it was created with.
            if (w.size() == 4 && !ToNumber(w[3], step.seconds))
                return fail("drag's hold takes SECONDS, not " + w[3]);
        } else if (verb == "key" && arity(1, 1)) {
            step.verb = V::Key;
            if (w[1] == "back")
                step.key = gui::KeyCode::Escape;
            else if (w[1] == "backspace")
                step.key = gui::KeyCode::Backspace;
            else if (w[1] == "return")
                step.key = gui::KeyCode::Return;
            else
                return fail("the keys are back, backspace and return");
        } else if (verb == "type" && arity(1, 1)) {
            step.verb = V::Type;
            step.text = w[1];
        } else if ((verb == "wait" || verb == "until") && arity(1, 2)) {
            step.verb = verb == "wait" ? V::Wait : V::Until;
            // The limit when the line gives none; a third word overwrites it.
            step.seconds = 10;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
            if (w.size() == 3 && !ToNumber(w[2], step.seconds))
                return fail(verb + " takes SECONDS, not " + w[2]);
        } else if (verb == "expect-text" && arity(1, 1)) {
            step.verb = V::ExpectText;
            step.text = w[1];
        } else if (verb == "screenshot" && arity(1, 1)) {
            step.verb = V::Screenshot;
            step.text = w[1];
        } else if (verb == "list" && arity(0, 0)) {
            step.verb = V::List;
        } else if ((verb == "frames" || verb == "repeat") && arity(1, 1)) {
            step.verb = verb == "frames" ? V::Frames : V::Repeat;
            double n;
            // 2.5 is refused because the cast gives 2; negative numbers were already refused by
            // ToNumber. Zero is allowed, and a repeat of 0 skips its block.
            if (!ToNumber(w[1], n) || n != static_cast<int>(n)) return fail(verb + " takes a whole number");
            // For repeat this field holds the number of passes, not frames.
            step.frames = static_cast<int>(n);
        } else if (verb == "save-text" && arity(2, 2)) {
            step.verb = V::SaveText;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
            step.text = w[2];
        } else if ((verb == "wait-file" || verb == "type-file") && arity(1, 2)) {
            step.verb = verb == "wait-file" ? V::WaitFile : V::TypeFile;
            step.text = w[1];
            step.seconds = 10;
            if (w.size() == 3 && !ToNumber(w[2], step.seconds))
                return fail(verb + " takes SECONDS, not " + w[2]);
        } else if ((verb == "if" || verb == "unless") && arity(1, 1)) {
            step.verb = verb == "if" ? V::If : V::Unless;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
        } else if (verb == "end" && arity(0, 0)) {
            step.verb = V::End;
            if (open.empty()) return fail("end closes no repeat, until, if or unless");
            // The end step is pushed further down, so the current size is the index it will get.
            // With repeat at 0 and tap at 1, the end becomes 2 and steps_[0].end is set to 2.
            script.steps_[open.back()].end = script.steps_.size();
            open.pop_back();
        } else {
            return fail("cannot read \"" + line + "\"");
        }
        // Has to come before the push, while the size is still this opener's own index.
        if (step.verb == V::Repeat || step.verb == V::Until || step.verb == V::If || step.verb == V::Unless)
            open.push_back(script.steps_.size());
        script.steps_.push_back(std::move(step));
    }
    // Names the innermost open block, the last one opened.
    if (!open.empty()) {
        const Step& unclosed = script.steps_[open.back()];
        if (error)
            *error = "line " + std::to_string(unclosed.line) + ": " + VerbName(unclosed.verb) + " has no end";
        return std::nullopt;
    }
    return script;
}

std::optional<DriveScript> DriveScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script && error) *error = path + ": " + *error;
    return script;
}

Result DriveScript::Run(Driver& driver) const {
    return RunSteps(driver, 0, steps_.size());
}

// Runs the steps from first up to, but not including, last. A body is the range from i + 1 to
// step.end, so the end step itself is never run. Nested blocks work by recursion, each level
// knowing only its own range.
Result DriveScript::RunSteps(Driver& driver, std::size_t first, std::size_t last) const {
    using V = Step::Verb;
    for (std::size_t i = first; i < last; ++i) {
        const Step& step = steps_[i];
        auto fail = [&](const std::string& why) {
            return Result::Fail("line " + std::to_string(step.line) + ": " + why);
        };
        Result r;
        switch (step.verb) {
            case V::Repeat:
                // A failed pass makes r false and stops the loop; with 0 frames the body is not
                // run and r stays a success.
                for (int pass = 0; pass < step.frames && r; ++pass) r = RunSteps(driver, i + 1, step.end);
                break;
            case V::Until: {
                // The target is looked for before each pass; a pass that did nothing still lets a
                // frame go by, so the bound is one of game time, not of passes.
                const double start = engine::Time::UnscaledTime();
                while (r && !driver.NotShown(step.target).empty()) {
                    // Looked at only between passes, so a pass under way is not cut short, and a
                    // target that has appeared wins even when the time is up.
                    if (engine::Time::UnscaledTime() - start > step.seconds) {
                        char buf[32];
                        // %g prints 10 as "10", where std::to_string would give "10.000000".
                        std::snprintf(buf, sizeof buf, "%g", step.seconds);
                        return fail("until " + step.target.Describe() + ": not shown after " + buf +
                                    " s: " + driver.NotShown(step.target));
                    }
                    r = RunSteps(driver, i + 1, step.end);
                    driver.Frames(1);
                }
                break;
            }
            case V::If:
                // If and unless ask the driver different questions, so they are not exact
                // opposites: for a target that is shown but has a blocker, neither block runs.
                // Both ask once and do not wait.
                if (driver.Blocker(step.target).empty()) r = RunSteps(driver, i + 1, step.end);
                break;
            case V::Unless:
                if (!driver.NotShown(step.target).empty()) r = RunSteps(driver, i + 1, step.end);
                break;
            default:
                r = RunStep(driver, step);
                if (!r) return fail(r.error);
                // Skips the jump below, which is for blocks only: Parse sets end on openers alone,
                // so a plain step has no index to jump to.
                continue;
        }
        if (!r) return r;  // already named by the failing line inside the block
        // The loop's own increment then steps over the end. With repeat at 0 and its end at 2, i
        // becomes 2 and the next step run is 3.
        i = step.end;      // past the block's end
    }
    return {};
}

// Carries out one plain step. Its errors carry no line number, since RunSteps adds that.
Result DriveScript::RunStep(Driver& driver, const Step& step) const {
    using V = Step::Verb;
    switch (step.verb) {
        case V::Tap:
            return driver.Tap(step.target);
        case V::Hold:
            return driver.Hold(step.target, step.seconds);
        case V::Drag:
            return driver.Drag(step.target, step.to, step.seconds);
        case V::Key:
            return driver.Key(step.key);
        case V::Type:
            return driver.Type(step.text);
        case V::Wait:
            return driver.Wait(step.target, step.seconds);
        case V::ExpectText:
            return driver.ExpectText(step.text);
        case V::Frames:
            driver.Frames(step.frames);
            return {};
        case V::List:
            std::printf("line %d:\n", step.line);
            for (auto& t : driver.VisibleTexts()) std::printf("  text \"%s\"\n", t.c_str());
            for (auto& t : driver.Touchables()) std::printf("  tap %s\n", t.c_str());
            // Output to a pipe or file is buffered, so this lets a process reading it see the list
            // while the script is still running.
            std::fflush(stdout);
            return {};
        case V::Screenshot: {
            std::filesystem::path file = step.text;
            // Only a relative name is put under screenshotFolder; an absolute path, or an empty
            // folder setting, leaves the name as written.
            if (!screenshotFolder.empty() && file.is_relative())
                file = std::filesystem::path(screenshotFolder) / file;
            return driver.Screenshot(file.string());
        }
        case V::SaveText: {
            const std::string text = driver.TextOf(step.target);
            if (text.empty())
                return Result::Fail("save-text " + step.target.Describe() + ": no text is read there");
            // One write of the whole line, so a reader never meets half of it.
            const std::string line = text + "\n";
            // Opened to append, so repeated saves to one file add lines instead of replacing them;
            // binary keeps the newline a single byte.
            std::FILE* out = std::fopen(step.text.c_str(), "ab");
            if (!out) return Result::Fail("save-text: cannot write " + step.text);
            const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
            // fclose stands first so that the file is closed even after a short write. Its result
            // counts as well, because buffered data may reach the disk only then.
            if (std::fclose(out) != 0 || !written)
                return Result::Fail("save-text: cannot write " + step.text);
            return {};
        }
        case V::WaitFile:
        case V::TypeFile: {
            std::optional<std::string> text;
            // The condition also keeps the line it read in text, which is what type-file types
            // below; reading the file again could give something else.
            auto r = driver.WaitUntil([&] { return (text = WholeFirstLine(step.text)).has_value(); },
                                      step.seconds, "a line in " + step.text);
            const char* verb = step.verb == V::WaitFile ? "wait-file" : "type-file";
            if (!r) return Result::Fail(verb + (": " + r.error));
            // Taken: the next wait for this file is for a new line.
            std::error_code ec;
            // The whole file goes, with any lines after the first. The error_code form does not
            // throw, so a failed removal does not fail the step.
            std::filesystem::remove(step.text, ec);
            return step.verb == V::TypeFile ? driver.Type(*text) : Result{};
        }
        // RunSteps handles these itself and jumps over each end, so they have nothing to do here.
        case V::Repeat:
        case V::Until:
        case V::If:
        case V::Unless:
        case V::End:
            break;
    }
    return {};
}

}  // namespace drive
