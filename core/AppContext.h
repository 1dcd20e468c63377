#pragma once

#include <string>
#include <string_view>

#include "engine/Singleton.h"

// Resource folders: where a replacement copy of the string table may be placed (read by debug
// builds only), and synchronous reads of packaged text files. Comes with the start-up template.
class AppContext : public engine::Singleton<AppContext> {
public:
    enum class RES_TYPE { RES_TYPE_IPHONE = 0, RES_TYPE_IPHONE_RETINA = 1 };

    void Awake() override;

    RES_TYPE ResType() const { return _resType; }
    const std::string& ResDirName() const { return _resDirName; }
    const std::string& ResTypeName() const { return _resTypeName; }
    // The folder of replacement resources, ending in "/".
    const std::string& ResPath() const { return _resPath; }

    void SetResType(RES_TYPE resType);
    // The app's writable data folder followed by "/".
    static std::string GetPathForDocuments();
    std::string GetFullResPath(std::string_view path) const { return _resPath + std::string(path); }
    // The packaged-assets folder followed by "/".
    static std::string GetPathForStreamingAssets();
    // The packaged file's text, or "" after logging why it could not be read. Names are relative
    // to the packaged assets; absolute paths and ".." are refused.
    static std::string LoadStreamingAssets(std::string_view path);
    static std::string LoadFileWWW(std::string_view path);

private:
    RES_TYPE _resType = RES_TYPE::RES_TYPE_IPHONE;
    std::string _resDirName;
    std::string _resTypeName;
    std::string _resPath;
};
