#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GuiMath.h"

namespace gui {

// A material: a shader by name, a main texture by name and named vector properties. There is
// no GPU program behind the name here; the shader name tells a backend which clipping the
// vertices of a draw call already carry, and the vectors say where it lies.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader, std::string texture = {})
        : shader_(std::move(shader)), mainTexture_(std::move(texture)) {}

    const std::string& ShaderName() const { return shader_; }
    void SetShaderName(std::string name) { shader_ = std::move(name); }
    const std::string& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string name) { mainTexture_ = std::move(name); }

    // Named properties, in the order they were first set.
    void SetVector(std::string_view name, Vector4 value);
    bool HasVector(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    const std::vector<std::pair<std::string, Vector4>>& Vectors() const { return vectors_; }
    void SetTexture(std::string_view name, std::string texture);
    std::string GetTexture(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Textures() const { return textures_; }
    void CopyPropertiesFrom(const Material& other);
    void ClearProperties() {
        vectors_.clear();
        textures_.clear();
    }
    bool operator==(const Material&) const = default;

private:
    std::string shader_ = "Unlit/Transparent Colored";
    std::string mainTexture_;
    std::vector<std::pair<std::string, Vector4>> vectors_;
    std::vector<std::pair<std::string, std::string>> textures_;
};

// The shader names the backends know. Registered by default: the unclipped bases
// "Unlit/Transparent Colored", "Unlit/Text" and "Unlit/Premultiplied Colored"; for each, the
// soft-clip family "Hidden/<base> 1" .. " 4" (one per nesting level), the texture-mask shader
// "Hidden/<base> (TextureClip)" and the polygon-clip shader "TibHidden/<base>".
class Shaders {
public:
    static constexpr const char* kDefault = "Unlit/Transparent Colored";
    static bool Exists(std::string_view name);
    static void Register(std::string name);
    static void Unregister(std::string_view name);
    static std::vector<std::string> Names();
    // Back to the default set.
    static void Reset();
    // Grows with every change of the set.
    static uint64_t Version();
};

// Names of the clip-range vectors, one per nesting level of clipping panels (the fourth name
// skips the digit 3); a polygon clip writes its four edges under the same names.
inline const char* const kClipRangeNames[4] = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange4"};
inline const char* const kClipArgsNames[4] = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs4"};

}  // namespace gui
