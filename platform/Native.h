#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Settings;

// What the app's own native plugin offers on the phone: country code and quit; plus the
// clipboard, device texts and opening a web address.
class NativePlatform {
public:
    using Environment = std::function<const char*(const char*)>;

    // "country_code" and "open_urls_in_browser" come from the settings.
    explicit NativePlatform(const Settings& settings, Environment env = {});

    // Two lower-case letters: the setting when given, else the territory of the locale
    // (LC_ALL, LC_MESSAGES, LANG: "ko_KR.UTF-8" gives "kr"), else "us".
    std::string GetCountry() const;
    static std::string CountryFromLocale(const std::string& locale);

    // Ends the app through the handler the app set; without one, only records the request.
    void SetQuitHandler(std::function<void()> handler);
    void Quit();
    bool QuitRequested() const;

    void SetClipboardText(const std::string& text);
    std::string GetClipboardText() const;

    std::string GetModel() const;
    // The system's description, "<name> <release> / <machine>".
    std::string GetOsDescription() const;

    // Opens an http or https address: recorded, and when the setting allows, handed to
    // xdg-open as one argument (no shell). Anything else is refused (false).
    bool OpenUrl(const std::string& url);
    std::vector<std::string> OpenedUrls() const;
    static bool IsOpenableUrl(const std::string& url);

private:
    std::string country_;
    bool browser_ = false;
    Environment env_;
    mutable std::mutex mutex_;
    std::function<void()> quit_;
    bool quitRequested_ = false;
    std::string clipboard_;
    std::vector<std::string> opened_;
};

}  // namespace platform
