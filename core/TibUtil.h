#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SystemLanguage.h"
#include "engine/Log.h"
#include "engine/Singleton.h"

// The persistent utility manager: number and text formatting, null-safe getters for members of a
// JSON node, device and language facts, the grade index of a rating, and the back key, which it
// checks once per frame and routes to the one element of the current screen that is to react.
//
// The helpers keep no state, so they are static: `TibUtil::ConvertComma(n)` works with or without
// the manager.
class TibUtil : public engine::Singleton<TibUtil> {
public:
    using Json = nlohmann::json;

    void Awake() override;
    void Update() override;

    // ---- formatting and text
    // Group separators every three digits, no decimals ("#,##0"): 1234567 -> "1,234,567".
    static std::string ConvertComma(int num);
    // "1st", "2nd", "3rd" for 1, 2, 3; every other number followed by "th" (11th, 21th, 0th).
    static std::string GetNumberth(int number);
    // `len` characters from `pos`, `len` first lowered to the text's length; a part reaching past
    // the end is cut at the end, and a `pos` past the end gives "".
    static std::string Substr(std::string_view str, int pos, int len);
    // The pieces between delimiters, empty pieces kept.
    static std::vector<std::string> Split(std::string_view str, char delim);
    // Every backslash followed by 'n' becomes a line break.
    static std::string AdjustLine(std::string_view str);
    // AdjustLine, then split at line breaks; an empty text gives no lines.
    static std::vector<std::string> GetLines(std::string_view str);

    // ---- JSON getters. A key is present when the node is an object holding it with a non-null
    // value. Values are read through the child's text (a string as it is, anything else as JSON
    // text). A present value that does not parse as the asked type gives the type's default and a
    // warning.
    static bool IsNotNullJsonData(const Json& data, std::string_view key);
    static bool IsEmpty(const Json& data, std::string_view key);
    static bool IsArrayJsonData(const Json& data, std::string_view key);
    // The node itself is an array with at least one element.
    static bool IsArrayJsonDataNotHasKey(const Json& data);
    static int GetIntJsonData(const Json& data, std::string_view key);
    static std::optional<std::string> GetStringJsonData(const Json& data, std::string_view key);
    // Absent: "null" when `useNullStr`, else "".
    static std::string GetStringJsonData(const Json& data, std::string_view key, bool useNullStr);
    static bool GetBoolJsonData(const Json& data, std::string_view key);
    static std::uint64_t GetULongJsonData(const Json& data, std::string_view key);
    static float GetFloatJsonData(const Json& data, std::string_view key);
    // The child node, or null.
    static const Json* GetNodeJsonData(const Json& data, std::string_view key);
    static const Json* GetArrayJsonData(const Json& data, std::string_view key);
    static const Json* GetArrayJsonDataNotHasKey(const Json& data);

    // Exchanges two elements; an index outside the list changes nothing.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        int n = static_cast<int>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= n || indexB >= n) {
            engine::Log::Warning("TibUtil.Swap: index outside the list");
            return;
        }
        using std::swap;
        swap(list[indexA], list[indexB]);
    }

    // ---- device and platform
    // The device's country code, lower-cased ("kr").
    static std::string GetCountry();
    // Where the country code comes from (the native plugin); by default the region of the locale.
    static void SetCountrySource(std::function<std::string()> source);
    // Ends the app.
    static void Quit();
    static std::string GetModel();
    // The operating-system description up to its first "/".
    static std::string GetOsVersion();
    static std::string OsVersionOf(std::string_view description);
    // The system language as an upper-case two-letter code.
    static std::string GetLanguage();
    static std::string Get2LetterISOCodeFromSystemLanguage();
    static std::string Get2LetterISOCodeFromSystemLanguage(SystemLanguage language);
    // The number of grade thresholds at or below the rating.
    static int GetEloSpriteIndex(int korrinPoint);

    // ---- back key
    // Whoever may take the back key, in the order it is offered. Each route returns true when it
    // took the key; the busy indicator's route takes it (swallows it) while the indicator shows.
    enum class BackKeyRoute { BUSY_INDICATOR = 0, TOP_POPUP = 1, LOBBY = 2, REPLAY = 3 };
    static void SetBackKeyRoute(BackKeyRoute route, std::function<bool()> handler);
    // Whether the back key was released in this frame (the input layer sets it).
    static void SetBackKeyPoll(std::function<bool()> releasedThisFrame);
    // Offers the key to the routes in order; the first that takes it ends the routing. With none
    // taking it (a live match without a popup, the title, the loading screen) or while a
    // full-screen ad plays, nothing happens.
    void KeyBackClicked();
};
