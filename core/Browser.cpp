/*
 * Sends a URL to the installed opener if there is one, otherwise to the native platform, and logs
 * a refusal by the latter.
 */
#include "core/Browser.h"

#include "core/PlatformServices.h"
#include "engine/Log.h"
#include "platform/Native.h"

namespace {
std::function<bool(const std::string&)>& Opener() {
    // Built on first use; while it holds an empty function, OpenURL takes the platform path.
    static std::function<bool(const std::string&)> opener;
    return opener;
}
}  // namespace

bool Browser::OpenURL(const std::string& url) {
    if (Opener()) return Opener()(url);
    platform::NativePlatform native(PlatformServices::Settings());
    if (native.OpenUrl(url)) return true;
    engine::Log::Warning("Browser : refused to open " + url);
    return false;
}

void Browser::SetOpener(std::function<bool(const std::string& url)> opener) {
    Opener() = std::move(opener);
}
