/*
 * Logs each dialog request, then passes it to the one presenter that SetPresenter installed. With
 * no presenter set, the log line is the only effect and an alert's onOk is never called from here.
 */
#include "match/CNetworkDialogs.h"

#include <utility>

#include "engine/Log.h"

namespace {
// A function-local static is constructed on first use, so static initialization order does not
// matter.
CNetworkDialogs::Presenter& CurrentPresenter() {
    static CNetworkDialogs::Presenter presenter;
    return presenter;
}
}  // namespace

void CNetworkDialogs::Alert(const std::string& code, std::function<void()> onOk, bool isAccumulate,
                            bool hasDimmedLayer) {
    engine::Log::Info("alert: " + code);
    if (auto& presenter = CurrentPresenter())
        presenter(Shown{Kind::Alert, code, std::move(onOk), isAccumulate, hasDimmedLayer});
}

void CNetworkDialogs::Error(const std::string& strContent, bool isAccumulate, bool hasDimmedLayer) {
    engine::Log::Info("error dialog: " + strContent);
    if (auto& presenter = CurrentPresenter())
        presenter(Shown{Kind::Error, strContent, {}, isAccumulate, hasDimmedLayer});
}

void CNetworkDialogs::SetPresenter(Presenter presenter) {
    CurrentPresenter() = std::move(presenter);
}
