#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/gui/DrawList.h"

namespace engine {
class Engine;
}

namespace gui {

class Panel;
class Widget;

// Builds the draw list at the end of every frame (the draw phase): panels by depth, widgets by
// depth, batched into one call per run of widgets with the same texture and material, cut to
// each panel's clipping. The headless run keeps the list for tests; the window backend draws
// it. Lives on the persistent "GUI System" object.
class Renderer : public engine::Component {
public:
    Renderer();
    ~Renderer() override;

    // The running engine's renderer, or null.
    static Renderer* Current();
    // The running engine's renderer, created when missing.
    static Renderer& Get();

    const DrawList& LastDrawList() const { return list_; }
    // Builds the list now (the draw phase does this every frame).
    const DrawList& Build();

    // Widgets whose world z lies outside [-range, range] are neither drawn nor hit (a popup
    // moved 10000 along z is out of view).
    float DepthRange() const { return depthRange_; }
    void SetDepthRange(float range) { depthRange_ = range; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Panel;
    friend class Widget;
    void AddPanel(Panel* p);
    void RemovePanel(Panel* p);
    void AddOrphan(Widget* w);
    void RemoveOrphan(Widget* w);
    std::vector<Panel*> SortedPanels();
    void WarnOnce(const std::string& key, const std::string& text);
    DrawCall& NewCall();
    struct ShaderChoice;
    const ShaderChoice& ChooseShader(std::string_view input, ClipKind panelKind, int clipCount,
                                     bool hasRegions, const std::string& panel);

    engine::Engine* engine_ = nullptr;
    int hook_ = 0;
    float depthRange_ = 4000;
    DrawList list_;
    size_t used_ = 0;
    std::vector<engine::Ref<Panel>> panels_;
    uint64_t nextPanelOrder_ = 1;
    std::vector<engine::Ref<Widget>> orphans_;
    uint64_t orphanGeneration_ = ~0ull;
    std::set<std::string> warned_;
    uint64_t shaderVersion_ = 0;
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace gui
