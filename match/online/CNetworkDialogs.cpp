/*
 * Passes both dialogs on to their popup classes; the alert also runs its OK action itself when no
 * popup could be made.
 */
#include "match/online/CNetworkDialogs.h"

#include <utility>

#include "engine/Log.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupError.h"

void CNetworkDialogs::Alert(const std::string& code, std::function<void()> onOk, bool isAccumulate,
                            bool hasDimmedLayer) {
    // Copied first, because onOk is moved into Create and can't be relied on afterwards.
    std::function<void()> fallback = onOk;
    if (PopupCommonAlert::Create(code, std::move(onOk), isAccumulate, hasDimmedLayer)) return;
    if (fallback) fallback();
}

void CNetworkDialogs::Error(const std::string& strContent, bool isAccumulate, bool hasDimmedLayer) {
    PopupError::Create(strContent, isAccumulate, hasDimmedLayer);
}
