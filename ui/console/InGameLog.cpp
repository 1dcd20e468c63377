/*
 * Collects log messages, masks and splits them, and feeds them to the on-screen lists, the
 * counters and the CSV export. A message enters through LogEvent, directly or from the engine log
 * by way of a task posted to the main thread, and is kept in mListLog whether or not it is shown.
 * What is visible is derived from that list: filter changes, searches and reopening the tool clear
 * the text list and run the kept messages through showLog again. The gesture check is separate and
 * keeps its own list of pointer positions between calls.
 */
#include "ui/console/InGameLog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/Build.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/WallClock.h"
#include "engine/gui/Input.h"
#include "platform/Settings.h"
#include "ui/TibTextList.h"
#include "ui/console/TibLog.h"
#include "ui/console/TibLogTextList.h"

namespace {

constexpr std::string_view kColorHead = "<size=xx><color=#";  // 17 characters, then rrggbb and '>'
constexpr std::string_view kColorTail = "</color></size>";
constexpr size_t kWrappedHead = 24;  // "<size=xx><color=#xxxxxx>"
constexpr const char* kHidden = "********";

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Labels whose values are credentials: the settings' own rule, plus session ids that let a peer
// join a match in the player's name.
bool NamesSecret(std::string_view label) {
    // Lower case without spaces lets differently written labels match: "Session Id" becomes
    // "sessionid", which contains "session".
    std::string l = Lower(label);
    l.erase(std::remove(l.begin(), l.end(), ' '), l.end());
    return platform::Settings::IsSecret(l) || l.find("session") != std::string::npos;
}

void ReplaceAll(std::string& text, const std::string& secret) {
    // Short values would mask ordinary words.
    if (secret.size() < 4) return;
    // The search resumes 8 characters on, just past the inserted mask, so it cannot match the mask
    // itself and loop forever. The step has to equal the length of kHidden.
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 8))
        text.replace(at, secret.size(), kHidden);
}

}  // namespace

InGameLog* InGameLog::GetInstance() {
    // An instance that is already being destroyed counts as absent, and a new one is created.
    if (InGameLog* console = Instance(); console && !console->IsDestroying()) return console;
    return engine::GameObject::Create("InGameLog")->AddComponent<InGameLog>();
}

void InGameLog::Awake() {
    // An object that fails to claim the singleton leaves its flags and windows as they are.
    if (!ClaimInstance()) return;
    mbIsShowLogTool = mbIsShowSearchWindow = mbIsShowFPS = false;
    if (LogWindow) LogWindow->SetActive(false);
    if (SearchWindow) SearchWindow->SetActive(false);
    if (FPS_InGame) FPS_InGame->SetActive(false);
}

void InGameLog::Start() {
    // Applies the flags through the setters, so a value changed since Awake is brought to the
    // windows.
    ActiveLogTool(mbIsShowLogTool);
    ActiveSearchWindow(mbIsShowSearchWindow);
    ActiveFPS(mbIsShowFPS);
    Invoke([this] { reSizeWindow(); }, 2.0f);
}

void InGameLog::OnDestroy() {
    DetachFromEngineLog();
}

// Copies the root's local scale to the console's parent object; if either is missing, nothing
// changes.
void InGameLog::reSizeWindow() {
    gui::Root* root = RootUI ? RootUI.get() : gui::Root::Find(gameObject());
    engine::GameObject* parent = gameObject()->Parent();
    if (root && parent) parent->transform().SetLocalScale(root->transform().LocalScale());
}

void InGameLog::AttachToEngineLog() {
    // A nonzero listener_ means already attached; a second listener would enter each line twice.
    if (listener_) return;
    engine::Ref<InGameLog> self(this);
    // The engine log calls listeners on the logging thread under its lock: hand over only.
    listener_ = engine::Log::AddListener([self](engine::LogLevel level, const std::string& text) {
        LogType type = level == engine::LogLevel::Error     ? LogType::Error
                       : level == engine::LogLevel::Warning ? LogType::Warning
                                                            : LogType::Log;
        engine::MainThread::Post([self, text, type] {
            // The reference is checked again when the task runs, since the console may be gone by
            // then.
            if (InGameLog* console = self.get()) console->LogEvent(text, "", type);
        });
    });
}

void InGameLog::DetachFromEngineLog() {
    // Clearing the id makes a repeated detach harmless and lets the console attach again later.
    if (listener_) engine::Log::RemoveListener(listener_);
    listener_ = 0;
}

void InGameLog::SplitColor(const std::string& message, std::string& color, std::string& text) {
    color = "[000000]";
    text = message;
    // Only a whole wrapper counts: the head with six hex digits, and the tail at the very end.
    if (message.size() < kWrappedHead + kColorTail.size() || !message.ends_with(kColorTail)) return;
    // The two size characters at positions 6 and 7 are not checked. Positions 8 to 16 must match
    // the rest of the head, 17 to 22 hold the colour and 23 the closing bracket. The length test
    // above keeps these reads within the message and the tail from overlapping the head.
    if (message.compare(0, 6, "<size=") != 0 || message.compare(8, 9, kColorHead.substr(8)) != 0 ||
        message[kWrappedHead - 1] != '>')
        return;
    std::string_view rgb(message.data() + kColorHead.size(), 6);
    if (!std::all_of(rgb.begin(), rgb.end(), IsHex)) return;
    color = "[" + std::string(rgb) + "]";
    text = message.substr(kWrappedHead, message.size() - kWrappedHead - kColorTail.size());
}

std::string InGameLog::HideSecrets(std::string_view input) {
    std::string text(input);
    // The label is everything before the first separator. When it names a secret, the whole rest
    // of the text is replaced, so "Session Id : abc" becomes "Session Id : ********".
    if (size_t sep = text.find(" : "); sep != std::string::npos && NamesSecret(text.substr(0, sep)))
        text = text.substr(0, sep + 3) + kHidden;
    ReplaceAll(text, Build::AWS_SECRET_ACCESSKEY());
    ReplaceAll(text, Build::AWS_SESSION_TOKEN());
    return text;
}

void InGameLog::LogEvent(const std::string& condition, const std::string& stacktrace, LogType type) {
    std::string color, text;
    // Masking comes before storing, so the list, the search and the export all work on the masked
    // text.
    SplitColor(HideSecrets(condition), color, text);
    mListLog.emplace_back(std::move(text), HideSecrets(stacktrace), type, std::move(color));
    const Log& log = mListLog.back();
    showLog(log);
    // The counters go up even when the filter or a hidden tool keeps the message off the screen.
    switch (log.logType) {
        case TibLogType::WARNING:
            UpdateCounter(WarningLabel.get(), ++mWarningCount);
            break;
        case TibLogType::ERROR:
            UpdateCounter(ErrorLabel.get(), ++mErrorCount);
            break;
        default:
            UpdateCounter(LogLabel.get(), ++mLogCount);
            break;
    }
}

void InGameLog::UpdateCounter(gui::Label* label, unsigned value) {
    if (label) label->SetText(std::to_string(value));
}

void InGameLog::showLog(const Log& log) {
    // The type is a bit tested against the mask. While the tool is hidden nothing is added here;
    // ActiveLogTool rebuilds the list when it opens.
    if (TextList && mbIsShowLogTool && (static_cast<int>(log.logType) & mLogMask) != 0) TextList->Add(log);
}

void InGameLog::ShowStackTrace(const Log& log) {
    if (StackTrace) StackTrace->Add(log.stacktrace);
}

// Refills the text list from the kept messages under the current mask, which also replaces the
// results of a search.
void InGameLog::RebuildList() {
    TibLog::CurrentLog = nullptr;
    if (TextList) TextList->Clear();
    if (StackTrace) StackTrace->Clear();
    for (const Log& log : mListLog) showLog(log);
}

// Matches without regard to case in the message text only, not in the stack trace. Hits still pass
// through showLog, so types that are filtered out stay hidden, and an empty word matches every
// message.
void InGameLog::SearchLog(const std::string& word) {
    TibLog::CurrentLog = nullptr;
    if (TextList) TextList->Clear();
    if (StackTrace) StackTrace->Clear();
    const std::string needle = Lower(word);
    for (const Log& log : mListLog)
        if (Lower(log.condition).find(needle) != std::string::npos) showLog(log);
}

void InGameLog::FlipMask(TibLogType bit) {
    // XOR toggles the one bit and leaves the other types' bits alone.
    mLogMask ^= static_cast<int>(bit);
    RebuildList();
}

void InGameLog::OnShowLog() {
    FlipMask(TibLogType::LOG);
}
void InGameLog::OnShowWarning() {
    FlipMask(TibLogType::WARNING);
}
void InGameLog::OnShowError() {
    FlipMask(TibLogType::ERROR);
}

void InGameLog::ActiveLogTool(bool on) {
    const bool wasShown = mbIsShowLogTool;
    // The flag is set before the calls below because they depend on it: showLog adds nothing while
    // it is false, and closing the search window then skips a pointless rebuild.
    mbIsShowLogTool = on;
    if (LogWindow) LogWindow->SetActive(on);
    if (!on) {
        ActiveSearchWindow(false);
    } else if (!wasShown) {
        // Messages kept while the tool was hidden were not shown: show them now.
        RebuildList();
    }
}

void InGameLog::ActiveSearchWindow(bool on) {
    const bool wasShown = mbIsShowSearchWindow;
    mbIsShowSearchWindow = on;
    if (SearchWindow) SearchWindow->SetActive(on);
    // Closing the search brings the full filtered list back in place of the hits.
    if (wasShown && !on && mbIsShowLogTool) RebuildList();
}

void InGameLog::ActiveFPS(bool on) {
    mbIsShowFPS = on;
    if (FPS_InGame) FPS_InGame->SetActive(on);
}

void InGameLog::OnClickClose() {
    ActiveLogTool(!mbIsShowLogTool);
}
void InGameLog::OnClickSearch() {
    ActiveSearchWindow(!mbIsShowSearchWindow);
}

void InGameLog::OnClickFPS() {
    // The first call only sets mbCheckFirst and leaves the display alone; toggling starts with the
    // second call.
    if (!mbCheckFirst) {
        mbCheckFirst = true;
        return;
    }
    ActiveFPS(!mbIsShowFPS);
}

void InGameLog::OnClickClear() {
    mLogCount = mWarningCount = mErrorCount = 0;
    for (gui::Label* label : {LogLabel.get(), WarningLabel.get(), ErrorLabel.get()})
        if (label) label->SetText("0");
    TibLog::CurrentLog = nullptr;
    // Both lists are emptied before the messages that filled them are destroyed.
    if (TextList) TextList->Clear();
    if (StackTrace) StackTrace->Clear();
    mListLog.clear();
}

void InGameLog::OnClickSizeUp() {
    if (TextList) TextList->SetTextSizeUp(mFontSizeUp);
    if (StackTrace) StackTrace->SetTextSizeUp(mFontSizeUp);
}

void InGameLog::OnClickSizeDown() {
    if (TextList) TextList->SetTextSizeDown(5);
    if (StackTrace) StackTrace->SetTextSizeDown(mFontSizeDown);
}

void InGameLog::OnClickExport() {
    Export();
}

std::string InGameLog::DocumentsFolder() {
    return engine::Application::DataPath();
}

// Embedded quotes are doubled inside the outer pair, so a"b becomes "a""b". Fields without special
// characters stay bare unless alwaysQuote is set.
std::string InGameLog::CsvField(std::string_view field, bool alwaysQuote) {
    const bool quote = alwaysQuote || field.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!quote) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string InGameLog::Export() {
    namespace fs = std::filesystem;
    // Joining an absolute path would discard the documents folder, and a ".." part would climb out
    // of it, so both are refused before anything is created. An empty folder name is accepted.
    const fs::path sub(LogFileFolder);
    if (sub.is_absolute() ||
        std::any_of(sub.begin(), sub.end(), [](const fs::path& p) { return p == ".."; })) {
        engine::Log::Error("Exception During Export to: " + LogFileFolder +
                           "\nthe log folder must be relative");
        return {};
    }
    const fs::path folder = fs::path(DocumentsFolder()) / sub / "logfolder";
    const std::string stamp = engine::WallClock::LocalNow().ToString("yyyyMMddHHmmss");
    fs::path file = folder / (stamp + ".csv");
    // Two exports within one second keep both files.
    for (int n = 1; fs::exists(file) && n < 1000; ++n)
        file = folder / (stamp + "_" + std::to_string(n) + ".csv");

    std::string csv = "Type, Message, Stack\n";
    // Exports every kept message, whatever the filter or search shows at the moment.
    for (const Log& log : mListLog) {
        csv += TibLogTypeName(log.logType);
        csv += ',';
        csv += CsvField(log.condition);
        csv += ',';
        csv += CsvField(log.stacktrace, true);
        csv += '\n';
    }
    std::error_code ec;
    // The error_code form reports failure without throwing. If the folder cannot be made, the
    // write is skipped and the folder's error text is the one logged.
    fs::create_directories(folder, ec);
    std::string error = ec ? ec.message() : std::string();
    if (ec || !engine::WriteFileAtomically(file, csv, &error)) {
        engine::Log::Error("Exception During Export to: " + file.string() + "\n" + error);
        return {};
    }
    engine::Log::Info("Log Exported to: " + file.string());
    return file.string();
}

// Recognises a long, smoothly turning stroke that ends up near its start, such as a circle. It
// reads the pointer once per call, so it has to be called repeatedly while the stroke is drawn,
// and it returns true once per recognised stroke.
bool InGameLog::isGestureDone() {
    // The left button or the first finger, held alone, draws the stroke; anything else ends it.
    if (gui::Input::GetMouseButton(0) && gui::Input::TouchCount() <= 1) {
        gui::Vector2 p = gui::Input::PointerPosition();
        // Points within 10 units of the last one are skipped, so a resting pointer adds nothing.
        if (gestureDetector_List.empty() || (p - gestureDetector_List.back()).Magnitude() > 10.0f)
            gestureDetector_List.push_back(p);
    } else {
        gestureDetector_List.clear();
    }
    if (gestureDetector_List.size() <= 9) return false;

    // Both totals are computed anew from the whole list on each call.
    gestureSum = {};
    gestureLength = 0;
    gui::Vector2 previous{};
    // The newest segment is left out: with 10 points, i runs from 0 to 7 and 8 of the 9 segments
    // count.
    for (size_t i = 0; i + 2 < gestureDetector_List.size(); ++i) {
        gui::Vector2 d = gestureDetector_List[i + 1] - gestureDetector_List[i];
        gestureSum = gestureSum + d;
        gestureLength += d.Magnitude();
        // A negative dot product means a turn of more than 90 degrees between segments; such a
        // sharp corner discards the stroke.
        if (i > 0 && d.x * previous.x + d.y * previous.y < 0) {
            gestureDetector_List.clear();
            return false;
        }
        previous = d;
    }
    const gui::Vector2 screen = engine::Application::ScreenSize();
    const float around = screen.x + screen.y;
    // On a 1920 by 1080 screen, around is 3000: the path must be longer than 3000 while its net
    // displacement stays below 1500. A straight stroke fails because its displacement equals its
    // length.
    if (gestureLength > around && static_cast<int>(gestureSum.Magnitude()) < static_cast<int>(around / 2)) {
        // Emptying the list keeps the same stroke from being reported again on the next call.
        gestureDetector_List.clear();
        return true;
    }
    return false;
}
