#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class ApplicationEvent { Pause, Resume, Focus, Unfocus, Quit };

struct ApplicationState {
    std::string dataPath;
    std::string temporaryPath;
    std::string systemLanguage;  // e.g. "Korean", "English"; from the environment unless set
    std::string platform = "Linux";
    std::string version = "1.4.1";
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // recorded; -1 never sleep, -2 system setting
    Vector2 screenSize{720, 1280};
    Rect safeArea{0, 0, 720, 1280};
    bool headless = true;
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;
    std::string clipboard;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;  // the window backend opens for real
    std::vector<ApplicationEvent> pendingEvents;
};

// Facts about the running application, and the application events (pause, focus, quit) that the
// backend or a test injects; they reach every live component at the start of the next frame.
class Application {
public:
    static const std::string& DataPath();
    static void SetDataPath(std::string path);
    // $XDG_DATA_HOME/diamond, else ~/.local/share/diamond.
    static std::string DefaultDataPath();
    static const std::string& TemporaryCachePath();
    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string language);
    // The system language from LANGUAGE/LC_ALL/LC_MESSAGES/LANG, as an English language name.
    static std::string LanguageFromEnvironment();
    static const std::string& Platform();
    static const std::string& Version();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int SleepTimeout();
    static void SetSleepTimeout(int value);

    static Vector2 ScreenSize();
    static Rect SafeArea();
    static void SetScreen(Vector2 size, Rect safeArea);

    static bool Headless();
    static bool IsPaused();
    static bool IsFocused();

    static void Quit();
    static bool QuitRequested();
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static const std::string& Clipboard();
    static void SetClipboard(std::string text);

    static void SendEvent(ApplicationEvent e);
};

}  // namespace engine
