/*
 * Builds the loading screen under a given root: a background, a tip picture with its text, and a
 * progress bar. The UILoading component is added early and is handed the picture, the text changer
 * and the bar as they are created, so that it can drive them later.
 */
#include "lobby/title/LoadingScene.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/gui/BasicSprite.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "lobby/title/UILoading.h"
#include "ui/TibLabelChangerParser.h"

using engine::GameObject;
using namespace shellui;

void BuildLoading(GameObject* uiRoot) {
    auto* root = AddGroup(uiRoot, "UILoading");
    root->AddComponent<gui::Panel>();
    auto* loading = root->AddComponent<UILoading>();
    AddSprite(root, "Bg", kCommon, "panel_bg", 720, 1280, 0, {});
    loading->_texTutorial = AddTexture(root, "Tip", "textures/tutorial_01", 480, 300, 1, {0, 120, 0});
    auto* text = AddLabel(root, "TipText", 600, 120, 28, 2, {0, -120, 0});
    std::vector<std::string> tips;
    // Keys start at one and include TOTAL_NUM; the first is UILoading_Tip_001. The two zeros are
    // fixed, so the number has three digits for values up to 9.
    for (int i = 1; i <= UILoading::TOTAL_NUM; ++i) tips.push_back("UILoading_Tip_00" + std::to_string(i));
    loading->_lcpTutorial = text->gameObject()->AddComponent<TibLabelChangerParser>(tips);

    auto* bar = AddGroup(root, "Progress", {0, -420, 0});
    AddSprite(bar, "Back", kCommon, "gauge_bg", 560, 32, 3, {});
    // Eight units smaller than its back each way, which leaves a border of four on every side.
    auto* fill = AddSprite(bar, "Fill", kCommon, "gauge_fill", 552, 24, 4, {}, false);
    // Filled drawing shows a part of the sprite along the horizontal direction, so progress can
    // grow without resizing the widget.
    fill->SetType(gui::BasicSprite::Type::Filled);
    fill->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
    auto* progress = bar->AddComponent<gui::ProgressBar>();
    progress->foregroundWidget = fill;
    loading->_progressBar = progress;
}
