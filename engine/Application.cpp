/*
 * Reads and writes the application state held by the current engine, and derives defaults for
 * paths and language from the process environment. Every accessor that touches state goes through
 * one helper, so values belong to an engine instance and not to this class. Quit and SendEvent
 * only append to the pending event list; the paused, focused and quit flags are read here but not
 * changed.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"

namespace engine {

// Dereferences the current engine unchecked, so an engine must exist before any caller that uses
// state. The two environment readers, DefaultDataPath and LanguageFromEnvironment, do without it.
static ApplicationState& A() { return Engine::Current()->App(); }

const std::string& Application::DataPath() { return A().dataPath; }
void Application::SetDataPath(std::string path) { A().dataPath = std::move(path); }

std::string Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice; with
    // neither available the path is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/diamond";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/diamond";
    return "./diamond-data";
}

const std::string& Application::TemporaryCachePath() {
    auto& a = A();
    // Worked out on first use and then kept. The error_code overload does not throw; if no
    // temporary folder is found, the result is the relative path "diamond".
    if (a.temporaryPath.empty()) {
        std::error_code ec;
        a.temporaryPath = (std::filesystem::temp_directory_path(ec) / "diamond").string();
    }
    return a.temporaryPath;
}

const std::string& Application::SystemLanguage() { return A().systemLanguage; }
void Application::SetSystemLanguage(std::string language) { A().systemLanguage = std::move(language); }

std::string Application::LanguageFromEnvironment() {
    // The first non-empty variable wins, even if its language turns out to be unknown; later ones
    // are then not consulted.
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string value;
    for (const char* v : vars)
        if (const char* s = std::getenv(v); s && *s) {
            value = s;
            break;
        }
    if (value.empty() || value == "C" || value == "POSIX") return "English";
    // Matches a prefix, so region and encoding suffixes do not matter: "ko_KR.UTF-8" starts with
    // "ko" and gives Korean.
    auto starts = [&](const char* p) { return value.rfind(p, 0) == 0; };
    if (starts("ko")) return "Korean";
    if (starts("ja")) return "Japanese";
    if (starts("es")) return "Spanish";
    if (starts("en")) return "English";
    if (starts("zh")) {
        // Region or script decides between the two Chinese forms: "zh_TW.UTF-8" contains "TW" and
        // gives ChineseTraditional, while "zh_CN.UTF-8" matches none of the four and gives
        // ChineseSimplified.
        if (value.find("TW") != std::string::npos || value.find("HK") != std::string::npos ||
            value.find("Hant") != std::string::npos || value.find("MO") != std::string::npos)
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    if (starts("fr")) return "French";
    if (starts("de")) return "German";
    if (starts("it")) return "Italian";
    if (starts("pt")) return "Portuguese";
    if (starts("ru")) return "Russian";
    return "Unknown";
}

const std::string& Application::Platform() { return A().platform; }
const std::string& Application::Version() { return A().version; }
int Application::TargetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
int Application::SleepTimeout() { return A().sleepTimeout; }
void Application::SetSleepTimeout(int value) { A().sleepTimeout = value; }
Vector2 Application::ScreenSize() { return A().screenSize; }
Rect Application::SafeArea() { return A().safeArea; }
void Application::SetScreen(Vector2 size, Rect safeArea) {
    A().screenSize = size;
    A().safeArea = safeArea;
}
bool Application::Headless() { return A().headless; }
bool Application::IsPaused() { return A().paused; }
bool Application::IsFocused() { return A().focused; }

// QuitRequested does not change by this call alone, since only an event is queued.
void Application::Quit() { A().pendingEvents.push_back(ApplicationEvent::Quit); }
bool Application::QuitRequested() { return A().quitRequested; }

void Application::OpenURL(const std::string& url) {
    auto& a = A();
    // Recorded before the opener runs, so the request is listed even when no opener is set.
    a.openedUrls.push_back(url);
    if (a.urlOpener) a.urlOpener(url);
}
const std::vector<std::string>& Application::OpenedUrls() { return A().openedUrls; }
const std::string& Application::Clipboard() { return A().clipboard; }
void Application::SetClipboard(std::string text) { A().clipboard = std::move(text); }

void Application::SendEvent(ApplicationEvent e) { A().pendingEvents.push_back(e); }

}  // namespace engine
