#pragma once

#include <string>
#include <vector>

#include "core/Log.h"
#include "ui/TibTextList.h"

// The debug console's recycling list: its rows show kept messages with a type icon, and rows
// alternate their background while every message still has a row of its own.
class TibLogTextList : public TibTextList {
public:
    static constexpr const char* mLogIconName = "log_icon";
    static constexpr const char* mWarningIconName = "warning_icon";
    static constexpr const char* mErrorIconName = "error_icon";

    std::string GetText(int idx) const override;
    int GetTextListSize() const override;
    void Clear() override;
    // Shows one more message; the label used, or null while the view is scrolled away from the
    // bottom (the message comes in when scrolled to).
    gui::Label* Add(const Log& log);

    static const char* IconName(TibLogType type);

protected:
    void Update() override;

private:
    std::vector<Log> mListLog;
};
