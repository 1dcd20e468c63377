#pragma once

#include <functional>
#include <string>

// The dialogs the game-server client shows: the one-button alert (a string-table id) and the
// restart dialog (a text shown as it is). Until the popup stack takes them they are written to
// the log and handed to the presenter, which tests set to see them and to answer them.
class CNetworkDialogs {
public:
    CNetworkDialogs() = delete;

    enum class Kind { Alert, Error };
    struct Shown {
        Kind kind = Kind::Alert;
        std::string text;
        std::function<void()> onOk;  // the alert's OK; empty for the restart dialog
        bool isAccumulate = false;
        bool hasDimmedLayer = true;
    };
    using Presenter = std::function<void(Shown dialog)>;

    static void Alert(const std::string& code, std::function<void()> onOk = {}, bool isAccumulate = false,
                      bool hasDimmedLayer = true);
    static void Error(const std::string& strContent, bool isAccumulate = false, bool hasDimmedLayer = true);

    static void SetPresenter(Presenter presenter);
};
