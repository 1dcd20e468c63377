/*
 * Answers what the game asks of the device when it runs on a desktop: country, quitting, clipboard
 * text, system texts and opening a web address. The country and browser settings are read once, in
 * the constructor, so changing the settings later has no effect here. The mutex guards the quit
 * handler, quit flag, clipboard and list of opened addresses; the other fields are set only at
 * construction and are read without it.
 */
#include "platform/Native.h"

#include "engine/Log.h"
#include "platform/Http.h"
#include "platform/Settings.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>

// POSIX leaves this declaration to the program. OpenUrl passes it on so that the child inherits
// the whole environment.
extern char** environ;

namespace platform {
namespace {

// Also serves as the validity check: "KR" gives "kr", while "KOR", "K1" and "" give "", which
// GetCountry takes as no answer.
std::string LowerLetters(const std::string& text) {
    if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
        !std::isalpha(static_cast<unsigned char>(text[1])))
        return {};
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

NativePlatform::NativePlatform(const Settings& settings, Environment env)
    : country_(LowerLetters(settings.Get("country_code"))),
      browser_(settings.GetBool("open_urls_in_browser", false)),
      env_(env ? std::move(env) : Environment([](const char* name) { return std::getenv(name); })) {}

std::string NativePlatform::CountryFromLocale(const std::string& locale) {
    // language[_TERRITORY][.codeset][@modifier]
    auto underscore = locale.find('_');
    // "ko_KR.UTF-8" has the underscore at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters are
    // taken: "KR". A locale such as "C" has no territory and gives "".
    if (underscore == std::string::npos) return {};
    auto end = locale.find_first_of(".@", underscore);
    return LowerLetters(
        locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1));
}

std::string NativePlatform::GetCountry() const {
    if (!country_.empty()) return country_;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env_(name);
        // An empty variable counts as unset and the next one is tried. With LC_ALL=C the loop
        // stops there, and the result is "us" even if LANG is ko_KR.UTF-8.
        if (!value || !*value) continue;
        std::string country = CountryFromLocale(value);
        if (!country.empty()) return country;
        break;  // the first locale variable that is set decides, as the C library does
    }
    return "us";
}

void NativePlatform::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    quit_ = std::move(handler);
}

void NativePlatform::Quit() {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        quitRequested_ = true;
        // Copied so that it runs after the lock is released: the handler may call QuitRequested()
        // or SetQuitHandler() without deadlock, and already sees the request recorded.
        handler = quit_;
    }
    if (handler) handler();
}

bool NativePlatform::QuitRequested() const {
    std::lock_guard lock(mutex_);
    return quitRequested_;
}

void NativePlatform::SetClipboardText(const std::string& text) {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
}

std::string NativePlatform::GetClipboardText() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

std::string NativePlatform::GetModel() const {
    utsname info{};
    if (uname(&info) != 0) return "Desktop";
    return std::string("Desktop ") + info.machine;
}

std::string NativePlatform::GetOsDescription() const {
    utsname info{};
    if (uname(&info) != 0) return "Unknown";
    return std::string(info.sysname) + " " + info.release + " / " + info.machine;
}

bool NativePlatform::IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return false;
    auto parsed = Url::Parse(url.substr(0, url.find_first_of("?#")));
    return parsed.has_value();
}

bool NativePlatform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("open url refused: not an http or https address");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Recorded before the browser setting is looked at, so the list also holds addresses that
        // were only logged or whose xdg-open did not start.
        opened_.push_back(url);
    }
    if (!browser_) {
        engine::Log::Info("open url: " + url);
        return true;
    }
    // The address is one argument of its own: no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        engine::Log::Warning("open url: xdg-open could not be started");
        return false;
    }
    // A child that has ended stays a zombie until it is waited for. The detached thread does that
    // without holding up the caller, and copies only the pid, so it may outlive this object. The
    // exit status is dropped: true means started, not shown.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::vector<std::string> NativePlatform::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

}  // namespace platform
