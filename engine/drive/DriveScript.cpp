#include "engine/drive/DriveScript.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace drive {

namespace {
bool ToNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

std::optional<Target> TargetWord(const std::string& word, std::string& why) {
    auto t = Target::Parse(word);
    if (!t) why = "an empty target";
    return t;
}
}  // namespace

std::optional<std::vector<std::string>> DriveScript::Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) words.push_back(std::move(word));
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
    for (int number = 1; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        auto words = Words(line);
        if (!words) return fail("a double quote is not closed");
        if (words->empty() || (*words)[0].starts_with('#')) continue;
        const auto& w = *words;
        const std::string& verb = w[0];
        Step step{};
        step.line = number;
        step.source = line;
        std::string why;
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
            if (w.size() == 4 && !ToNumber(w[3], step.seconds))
                return fail("drag's hold takes SECONDS, not " + w[3]);
        } else if (verb == "key" && arity(1, 1)) {
            if (w[1] != "back") return fail("the only key is back");
            step.verb = V::Back;
        } else if (verb == "wait" && arity(1, 2)) {
            step.verb = V::Wait;
            step.seconds = 10;
            if (auto t = TargetWord(w[1], why))
                step.target = *t;
            else
                return fail(why);
            if (w.size() == 3 && !ToNumber(w[2], step.seconds))
                return fail("wait takes SECONDS, not " + w[2]);
        } else if (verb == "expect-text" && arity(1, 1)) {
            step.verb = V::ExpectText;
            step.text = w[1];
        } else if (verb == "screenshot" && arity(1, 1)) {
            step.verb = V::Screenshot;
            step.text = w[1];
        } else if (verb == "list" && arity(0, 0)) {
            step.verb = V::List;
        } else if (verb == "frames" && arity(1, 1)) {
            step.verb = V::Frames;
            double n;
            if (!ToNumber(w[1], n) || n != static_cast<int>(n)) return fail("frames takes a whole number");
            step.frames = static_cast<int>(n);
        } else {
            return fail("cannot read \"" + line + "\"");
        }
        script.steps_.push_back(std::move(step));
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
    for (const auto& step : steps_) {
        Result r;
        using V = Step::Verb;
        switch (step.verb) {
            case V::Tap:
                r = driver.Tap(step.target);
                break;
            case V::Hold:
                r = driver.Hold(step.target, step.seconds);
                break;
            case V::Drag:
                r = driver.Drag(step.target, step.to, step.seconds);
                break;
            case V::Back:
                r = driver.Back();
                break;
            case V::Wait:
                r = driver.Wait(step.target, step.seconds);
                break;
            case V::ExpectText:
                r = driver.ExpectText(step.text);
                break;
            case V::Frames:
                driver.Frames(step.frames);
                break;
            case V::List:
                std::printf("line %d:\n", step.line);
                for (auto& t : driver.VisibleTexts()) std::printf("  text \"%s\"\n", t.c_str());
                for (auto& t : driver.Touchables()) std::printf("  tap %s\n", t.c_str());
                std::fflush(stdout);
                break;
            case V::Screenshot: {
                std::filesystem::path file = step.text;
                if (!screenshotFolder.empty() && file.is_relative())
                    file = std::filesystem::path(screenshotFolder) / file;
                r = driver.Screenshot(file.string());
                break;
            }
        }
        if (!r) return Result::Fail("line " + std::to_string(step.line) + ": " + r.error);
    }
    return {};
}

}  // namespace drive
