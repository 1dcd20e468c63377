/*
 * Derives the replacement-resource folder from a resource type and reads packaged text through the
 * engine. Awake claims the single instance before it keeps the object and selects the retina type;
 * when the claim fails, the folder strings are left as they were.
 */
#include "core/AppContext.h"

#include "data/Persistence.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void AppContext::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    SetResType(RES_TYPE::RES_TYPE_IPHONE_RETINA);
}

void AppContext::SetResType(RES_TYPE resType) {
    _resType = resType;
    if (resType == RES_TYPE::RES_TYPE_IPHONE) {
        _resDirName = "iphone";
        _resTypeName = "IPHONE";
    } else {
        _resDirName = "iphonehd";
        _resTypeName = "IPHONE_RETINA";
    }
    // With a data path of "/data/app" and the retina type this gives "/data/app/iphonehd/".
    _resPath = GetPathForDocuments() + _resDirName + "/";
}

std::string AppContext::GetPathForDocuments() {
    // Our own data folder, never its parent: a folder shared with other programs is no place to
    // pick up replacement resources from.
    std::string path = engine::Application::DataPath();
    // The empty test must come first, since back() on an empty string is undefined.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string AppContext::GetPathForStreamingAssets() {
    return engine::Resources::Root() + "/";
}

std::string AppContext::LoadStreamingAssets(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    // An empty file also returns "", so only the log tells it from a failed read.
    if (!text) {
        engine::Log::Error("AppContext: cannot read the packaged file " + std::string(path));
        return {};
    }
    return *text;
}

std::string AppContext::LoadFileWWW(std::string_view path) {
    return LoadStreamingAssets(path);
}
