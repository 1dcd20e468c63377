#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "core/LogExtension.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/gui/GuiMath.h"
#include "engine/gui/Label.h"
#include "engine/gui/Root.h"

class TibLogTextList;
class TibTextList;

// The on-screen debug console: keeps log messages, shows them filtered by type, searches them,
// shows stack traces, counts frames per second and exports the messages as CSV. A development
// tool: the normal flow neither places it nor feeds it. Main thread only.
class InGameLog : public engine::Singleton<InGameLog> {
public:
    engine::Ref<TibLogTextList> TextList;
    engine::Ref<TibTextList> StackTrace;
    engine::Ref<gui::Label> LogLabel;
    engine::Ref<gui::Label> WarningLabel;
    engine::Ref<gui::Label> ErrorLabel;
    engine::Ref<engine::GameObject> FPS_InGame;
    engine::Ref<engine::GameObject> SearchWindow;
    engine::Ref<engine::GameObject> LogWindow;
    engine::Ref<gui::Root> RootUI;
    // Inserted between the documents folder and "/logfolder"; relative, without "..".
    std::string LogFileFolder;

    // The console in the scene, or a new object "InGameLog" carrying one.
    static InGameLog* GetInstance();

    // Keeps one message (secrets it carries are hidden first) and shows it when it passes the
    // filter.
    void LogEvent(const std::string& condition, const std::string& stacktrace, LogType type);
    // Feeds the console from the engine log (lines arrive on the main thread in the next frame);
    // a development build's choice, never made by the normal flow.
    void AttachToEngineLog();
    void DetachFromEngineLog();

    void ShowStackTrace(const Log& log);
    void SearchLog(const std::string& word);
    const std::vector<Log>& GetListLog() const { return mListLog; }
    bool isGestureDone();

    void OnClickClose();
    void OnClickClear();
    void OnClickExport();
    void OnClickSizeUp();
    void OnClickSizeDown();
    void OnClickSearch();
    void OnClickFPS();
    void OnShowLog();
    void OnShowWarning();
    void OnShowError();

    void ActiveLogTool(bool on);
    void ActiveSearchWindow(bool on);
    void ActiveFPS(bool on);

    // Writes the kept messages to "<documents>/<LogFileFolder>/logfolder/yyyyMMddHHmmss.csv"; the
    // path written, or "" on failure (logged).
    std::string Export();
    // Where exports go: the application's data folder.
    static std::string DocumentsFolder();

    // Splits the colour wrapper "<size=xx><color=#rrggbb>text</color></size>" off a message: the
    // colour as label markup ("[rrggbb]", "[000000]" without a wrapper) and the bare text.
    static void SplitColor(const std::string& message, std::string& color, std::string& text);
    // The text with secret values masked: the value of a "label : value" line whose label names
    // a secret, and every configured credential wherever it occurs.
    static std::string HideSecrets(std::string_view text);
    // One field of a CSV line, quoted (quotes doubled) when it holds a comma, a quote or a break.
    static std::string CsvField(std::string_view field, bool alwaysQuote = false);

    int LogMask() const { return mLogMask; }
    bool IsShowLogTool() const { return mbIsShowLogTool; }
    bool IsShowSearchWindow() const { return mbIsShowSearchWindow; }
    bool IsShowFPS() const { return mbIsShowFPS; }
    unsigned LogCount() const { return mLogCount; }
    unsigned WarningCount() const { return mWarningCount; }
    unsigned ErrorCount() const { return mErrorCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void showLog(const Log& log);
    void RebuildList();
    void FlipMask(TibLogType bit);
    void UpdateCounter(gui::Label* label, unsigned value);
    void reSizeWindow();

    std::vector<Log> mListLog;
    int mLogMask = static_cast<int>(TibLogType::ELSE);
    bool mbIsShowLogTool = false;
    bool mbIsShowSearchWindow = false;
    bool mbIsShowFPS = false;
    bool mbCheckFirst = false;
    unsigned mLogCount = 0;
    unsigned mWarningCount = 0;
    unsigned mErrorCount = 0;
    int mFontSizeUp = 5;
    int mFontSizeDown = 5;
    std::vector<gui::Vector2> gestureDetector_List;
    gui::Vector2 gestureSum{};
    float gestureLength = 0;
    int listener_ = 0;
};
