/*
 * Walks the argument list once from left to right and fills the option fields, stopping at the
 * first word it can't accept. An error comes back as text, and the fields set before it keep their
 * new values. When an option with a value is repeated, the last one wins.
 */
#include "app/ClientOptions.h"

#include <charconv>

namespace {
// True only if the whole text is one number: "12x" stops at the x, so the end check fails, and
// empty or overflowing text sets an error code.
bool ToInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* ClientOptions::Usage() {
    return "usage: diamond [--headless] [--frames N] [--data-dir DIR] [--config FILE] [--seed N]\n"
           "               [--lang CODE] [--screenshot FILE] [--safe-area TOP,BOTTOM] [--assets DIR]\n"
           "               [--drive FILE]\n";
}

std::optional<std::string> ClientOptions::Parse(const std::vector<std::string>& args, ClientOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--frames --headless" fails as a bad number.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n;
            // The order matters: n has no value until ToInt succeeds. The upper bound keeps the
            // cast to int exact.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 100000000) return "--frames takes a whole number";
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n;
            // 4294967295 passes and 4294967296 is refused, so the cast keeps the number where
            // unsigned has 32 bits.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 0xffffffffLL) return "--seed takes a whole number";
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return "--data-dir takes a folder";
        } else if (a == "--config") {
            if (!value(o.configFile)) return "--config takes a file";
        } else if (a == "--lang") {
            if (!value(o.lang)) return "--lang takes a language code";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return "--screenshot takes a file";
        } else if (a == "--safe-area") {
            if (!value(o.safeArea)) return "--safe-area takes TOP,BOTTOM";
        } else if (a == "--drive") {
            if (!value(o.drive)) return "--drive takes a file";
        } else if (a == "--assets") {
            if (!value(o.assets)) return "--assets takes a folder";
        } else {
            return "unknown option " + a;
        }
    }
    return std::nullopt;
}
