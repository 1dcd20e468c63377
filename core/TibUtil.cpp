/*
 * Implements the shared helpers for text, JSON members, device facts and the back key. The JSON
 * getters go through Child, which treats an absent key, a null and a non-object alike; the scalar
 * ones then take the value's text and, for numbers, parse it strictly. The back-key handlers and
 * the country source live in function-local statics instead of the manager, so they can be set
 * before it exists. Once per frame Update asks the poll and, on a release, passes the key along
 * the routes.
 */
#include "core/TibUtil.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>

#include "core/Advertisements.h"
#include "data/GameConstant.h"
#include "engine/Application.h"
#include "engine/Format.h"

namespace {

// The route array is indexed by BackKeyRoute, whose values run from 0 to 3. A new enumerator needs
// a larger array here, or SetBackKeyRoute would write past its end.
struct BackKey {
    std::array<std::function<bool()>, 4> routes;
    std::function<bool()> poll;
};
BackKey& Back() {
    static BackKey b;
    return b;
}

// The mutex guards `source`, which SetCountrySource replaces and GetCountry copies.
struct Country {
    std::mutex mutex;
    std::function<std::string()> source;
};
Country& CountryState() {
    static Country c;
    return c;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative arguments other than EOF, so a plain char above 0x7F
    // has to go through unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The region of a locale such as "ko_KR.UTF-8", or "".
std::string CountryFromLocale() {
    // The first variable that yields a region wins. "ko_KR.UTF-8" has its underscore at 2, so the
    // region is "KR"; a value such as "C" has none, and the search goes on to the next variable.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view s(v);
        auto us = s.find('_');
        if (us == std::string_view::npos) continue;
        auto region = s.substr(us + 1, 2);
        if (region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
            std::isalpha(static_cast<unsigned char>(region[1])))
            return std::string(region);
    }
    return {};
}

// The returned pointer points into `data`, so it is good only while that node lives and is not
// changed.
const TibUtil::Json* Child(const TibUtil::Json& data, std::string_view key) {
    if (!data.is_object()) return nullptr;
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return nullptr;
    return &*it;
}

// dump() would put quotes around a string, so strings are taken as they are. That way the string
// "12" and the number 12 both reach the parsers as the same two characters.
std::string TextOf(const TibUtil::Json& node) {
    if (node.is_string()) return node.get<std::string>();
    return node.dump();
}

void BadValue(std::string_view key, std::string_view type, std::string_view text) {
    engine::Log::Warning("TibUtil: \"" + std::string(key) + "\" is not " + std::string(type) + ": " +
                         std::string(text));
}

// std::from_chars skips no blanks and refuses a leading plus sign, so both are removed first. The
// whole text must then be used up: " +12 " gives 12, but "12.5" read as an int stops at the dot
// and fails. A value out of range for T fails as well.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

void TibUtil::Awake() {
    if (!ClaimInstance()) return;
}

void TibUtil::Update() {
    auto& poll = Back().poll;
    // Without a poll function the back key is never noticed here; KeyBackClicked can still be
    // called directly.
    if (poll && poll()) KeyBackClicked();
}

// ---- formatting and text

std::string TibUtil::ConvertComma(int num) {
    return engine::FormatNumber(static_cast<std::int64_t>(num), "#,##0");
}

std::string TibUtil::GetNumberth(int number) {
    switch (number) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(number) + "th";
    }
}

std::string TibUtil::Substr(std::string_view str, int pos, int len) {
    int size = static_cast<int>(str.size());
    // The length is lowered before `pos` is looked at, so it may still reach past the end; substr
    // then cuts it. For "abcde" with pos 3 and len 10, len becomes 5 and the result is "de".
    // Positions count bytes.
    if (len > size) len = size;
    if (pos < 0 || len <= 0 || pos >= size) return {};
    return std::string(str.substr(static_cast<size_t>(pos), static_cast<size_t>(len)));
}

std::vector<std::string> TibUtil::Split(std::string_view str, char delim) {
    std::vector<std::string> out;
    size_t start = 0;
    // The piece after the last delimiter is added before the loop ends, so there is one piece more
    // than there are delimiters: "a,,b" gives "a", "" and "b", and an empty text gives one empty
    // piece.
    while (true) {
        size_t at = str.find(delim, start);
        out.emplace_back(
            str.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

std::string TibUtil::AdjustLine(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i) {
        // The bound check comes before the look at the next character, so a backslash at the very
        // end is copied unchanged.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(str[i]);
        }
    }
    return out;
}

std::vector<std::string> TibUtil::GetLines(std::string_view str) {
    // Split would return one empty piece for an empty text, so that case is answered here to give
    // no lines at all.
    if (str.empty()) return {};
    return Split(AdjustLine(str), '\n');
}

// ---- JSON getters

bool TibUtil::IsNotNullJsonData(const Json& data, std::string_view key) {
    return Child(data, key) != nullptr;
}

bool TibUtil::IsEmpty(const Json& data, std::string_view key) {
    return Child(data, key) == nullptr;
}

bool TibUtil::IsArrayJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    return c && c->is_array();
}

bool TibUtil::IsArrayJsonDataNotHasKey(const Json& data) {
    return data.is_array() && !data.empty();
}

int TibUtil::GetIntJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    if (!c) return 0;
    std::string text = TextOf(*c);
    int out = 0;
    // A JSON number with a fraction, such as 3.0, fails here just like a number beyond 32 bits:
    // both are logged and give 0.
    if (!ParseNumber(text, out)) {
        BadValue(key, "a 32-bit integer", text);
        return 0;
    }
    return out;
}

std::optional<std::string> TibUtil::GetStringJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    if (!c) return std::nullopt;
    return TextOf(*c);
}

std::string TibUtil::GetStringJsonData(const Json& data, std::string_view key, bool useNullStr) {
    const Json* c = Child(data, key);
    // An absent key and an explicit null end up the same here, and with `useNullStr` the result
    // cannot be told from a member holding the string "null".
    if (!c) return useNullStr ? "null" : "";
    return TextOf(*c);
}

bool TibUtil::GetBoolJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    if (!c) return false;
    std::string text = TextOf(*c);
    // Case and surrounding blanks do not matter, so true, "True" and " TRUE " all count. The
    // number 1 does not: it is logged and read as false.
    std::string word = Lower(std::string(Trim(text)));
    if (word == "true") return true;
    if (word != "false") BadValue(key, "a boolean", text);
    return false;
}

std::uint64_t TibUtil::GetULongJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    if (!c) return 0;
    std::string text = TextOf(*c);
    std::uint64_t out = 0;
    // The unsigned parse accepts no minus sign, so "-1" is logged and gives 0 instead of wrapping
    // to a huge value.
    if (!ParseNumber(text, out)) {
        BadValue(key, "an unsigned 64-bit integer", text);
        return 0;
    }
    return out;
}

float TibUtil::GetFloatJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    if (!c) return 0;
    std::string text = TextOf(*c);
    float out = 0;
    // Exponents are accepted, so "1e3" gives 1000.
    if (!ParseNumber(text, out)) {
        BadValue(key, "a number", text);
        return 0;
    }
    return out;
}

const TibUtil::Json* TibUtil::GetNodeJsonData(const Json& data, std::string_view key) {
    // The pointer refers into `data` and is not owned by the caller; keep the document alive while
    // using it.
    return Child(data, key);
}

const TibUtil::Json* TibUtil::GetArrayJsonData(const Json& data, std::string_view key) {
    const Json* c = Child(data, key);
    return c && c->is_array() ? c : nullptr;
}

const TibUtil::Json* TibUtil::GetArrayJsonDataNotHasKey(const Json& data) {
    return IsArrayJsonDataNotHasKey(data) ? &data : nullptr;
}

// ---- device and platform

std::string TibUtil::GetCountry() {
    std::function<std::string()> source;
    {
        auto& c = CountryState();
        // The lock covers only the copy. The source runs after it is released, so a slow source
        // does not hold up SetCountrySource, and one that calls SetCountrySource itself does not
        // deadlock.
        std::lock_guard lock(c.mutex);
        source = c.source;
    }
    return Lower(source ? source() : CountryFromLocale());
}

void TibUtil::SetCountrySource(std::function<std::string()> source) {
    auto& c = CountryState();
    std::lock_guard lock(c.mutex);
    c.source = std::move(source);
}

void TibUtil::Quit() {
    engine::Application::Quit();
}

std::string TibUtil::GetModel() {
    // The product name from the system's DMI entry comes first. If that cannot be read or is
    // blank, the machine field of uname stands in, such as "x86_64", and "unknown" is the last
    // resort.
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in) std::getline(in, model);
    model = std::string(Trim(model));
    if (!model.empty()) return model;
    struct utsname u {};
    if (uname(&u) == 0) return u.machine;
    return "unknown";
}

std::string TibUtil::GetOsVersion() {
    struct utsname u {};
    // This text stays in place when uname fails; otherwise it becomes the system name and release,
    // as in "Linux 6.1.0".
    std::string description = "Linux";
    if (uname(&u) == 0) description = std::string(u.sysname) + " " + u.release;
    return OsVersionOf(description);
}

std::string TibUtil::OsVersionOf(std::string_view description) {
    // Without a slash, find returns npos and substr keeps the whole text; "Linux 6.1/x" gives
    // "Linux 6.1".
    return std::string(description.substr(0, description.find('/')));
}

std::string TibUtil::GetLanguage() {
    return Get2LetterISOCodeFromSystemLanguage();
}

std::string TibUtil::Get2LetterISOCodeFromSystemLanguage() {
    return Get2LetterISOCodeFromSystemLanguage(CurrentSystemLanguage());
}

std::string TibUtil::Get2LetterISOCodeFromSystemLanguage(SystemLanguage language) {
    // The order must follow the SystemLanguage values, as the name table in SystemLanguage.cpp
    // does: position 10 is "EN" for English and 23 is "KO" for Korean.
    static constexpr std::array<const char*, 40> kCodes = {
        "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
        "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
        "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI"};
    auto i = static_cast<int>(language);
    // The table ends at Vietnamese (39), so ChineseSimplified, ChineseTraditional and Unknown (40
    // to 42) also give "EN"; only the plain Chinese value gives "ZH".
    if (i < 0 || i >= static_cast<int>(kCodes.size())) return "EN";
    return kCodes[static_cast<size_t>(i)];
}

int TibUtil::GetEloSpriteIndex(int korrinPoint) {
    // Counting the thresholds reached does not depend on their order. With thresholds 10, 20 and
    // 30, a rating of 20 gives 2, and one below them all gives 0.
    int count = 0;
    for (int threshold : GameConstant::korrinPointGrades)
        if (korrinPoint >= threshold) ++count;
    return count;
}

// ---- back key

void TibUtil::SetBackKeyRoute(BackKeyRoute route, std::function<bool()> handler) {
    // Setting a route replaces its former handler, and an empty function clears it, since
    // KeyBackClicked skips empty entries.
    Back().routes[static_cast<size_t>(route)] = std::move(handler);
}

void TibUtil::SetBackKeyPoll(std::function<bool()> releasedThisFrame) {
    Back().poll = std::move(releasedThisFrame);
}

void TibUtil::KeyBackClicked() {
    // A full-screen ad covers everything: the key must not reach the screen under it.
    if (Advertisements::IsPlaying()) return;
    // A copy: a route may replace the routes while it runs (a scene change).
    auto routes = Back().routes;
    // The array order is the enum order, so the busy indicator is asked before the top popup, then
    // the lobby and the replay. A handler that returns false lets the key go on to the next one.
    for (auto& route : routes)
        if (route && route()) return;
}
