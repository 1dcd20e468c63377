/*
 * Gives the GUI tests a small, fully known world, so that they can state exact positions, sizes
 * and counts. The constructor puts the screen, the font metric and the atlas in place before a
 * test body runs. The helpers then build objects in that world, and a stepped frame turns them
 * into a draw list that can be checked.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/Atlas.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/Sprite.h"
#include "engine/tests/EngineFixture.h"

namespace guitest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A fresh engine on a manual clock, a 720 x 1280 screen, the fixed text metric and a small atlas
// "test" (256 x 256): "white" 16 x 16 at (0, 0); "frame" 32 x 32 at (16, 0) with an 8-pixel
// border; "padded" 20 x 10 at (48, 0) with padding 2, 1, 2, 1.
class GuiTest : public enginetest::EngineTest {
protected:
    GuiTest() {
        engine.App().screenSize = {720, 1280};
        engine.App().safeArea = {0, 0, 720, 1280};
        gui::FontMetrics::SetDefault(std::make_shared<gui::FixedFontMetrics>());
        auto atlas = std::make_shared<gui::Atlas>("test", "atlases/test.png", 256, 256);
        atlas->AddSprite({"white", 0, 0, 16, 16});
        gui::SpriteData frame{"frame", 16, 0, 32, 32};
        // Borders of 8 on a 32-pixel sprite leave a 16 x 16 middle, which is the tile size the
        // sprite tests count on.
        frame.borderLeft = frame.borderRight = frame.borderTop = frame.borderBottom = 8;
        atlas->AddSprite(frame);
        gui::SpriteData padded{"padded", 48, 0, 20, 10};
        padded.paddingLeft = 2, padded.paddingBottom = 1, padded.paddingRight = 2, padded.paddingTop = 1;
        atlas->AddSprite(padded);
        gui::Atlas::Register(atlas);
        atlas_ = atlas;
    }
    // The atlas cache is shared by the whole process, so it is emptied here to keep one test's
    // atlases out of the next.
    ~GuiTest() override { gui::Atlas::ClearCache(); }

    GameObject* MakePanel(const std::string& name, int depth, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->AddComponent<gui::Panel>()->SetDepth(depth);
        return go;
    }
    gui::Sprite* MakeSprite(GameObject* parent, const std::string& name, int w, int h, int depth = 0,
                            const std::string& sprite = "white", Vector3 pos = {}) {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition(pos);
        auto* s = go->AddComponent<gui::Sprite>();
        s->SetAtlas(atlas_);
        s->SetSpriteName(sprite);
        s->SetDimensions(w, h);
        s->SetDepth(depth);
        return s;
    }
    // The list belongs to the frame just stepped. After changing a widget, call this again and
    // read the new result instead of an older reference.
    const gui::DrawList& Draw() {
        engine.Step();
        return gui::Renderer::Get().LastDrawList();
    }

    std::shared_ptr<gui::Atlas> atlas_;
};

}  // namespace guitest
