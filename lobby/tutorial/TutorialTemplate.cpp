/*
 * Builds the tutorial popup from nested objects and registers the builder under
 * PopupTutorial::kTemplate. The root stays inactive while the popup's fields are wired and is
 * activated last. A tap goes through a Ref to the popup's OnClickBG, while the guide's faces and
 * the speech text are handed over as fields for the popup to drive.
 */
#include "lobby/tutorial/TutorialTemplate.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "lobby/tutorial/PopupTutorial.h"
#include "ui/TibLabelChangerParser.h"

using engine::GameObject;
using namespace shellui;

namespace {

// The guide's texts in list order: the gameplay step, the three texts after a won tutorial match,
// the end, the naming, the two texts about the shop, and last the opener after a lost one.
const std::vector<std::string> kTexts{"UIHome_Tutorial_001", "UIHome_Tutorial_002", "UIHome_Tutorial_003",
                                      "UIHome_Tutorial_004", "UIHome_Tutorial_005", "UIHome_Tutorial_006",
                                      "UIHome_Tutorial_007", "UIHome_Tutorial_008", "UIHome_Tutorial_009"};
// Each entry is the index in kTexts where a block begins, and a block ends before the next entry:
// 1 covers indices 1 to 3, and 6 covers 6 and 7. Inserting a text means shifting the later
// entries.
const std::vector<int> kBlocks{0, 1, 4, 5, 6, 8};

GameObject* BuildTutorial(GameObject* parent) {
    auto* root = GameObject::Create(PopupTutorial::kTemplate, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    auto* popup = root->AddComponent<PopupTutorial>();
    popup->_lbChangerStartingIndex = kBlocks;
    popup->_goTopUI = AddGroup(root, "TopUI", {0, 600, 0});
    popup->_goBottomUI = AddGroup(root, "BottomUI", {0, -600, 0});
    engine::Ref<PopupTutorial> self(popup);
    auto* tapArea = AddSprite(root, "TapArea", kCommon, "white", 720, 1280, 0, {});
    // Almost transparent, so the tap area covers the popup without hiding it.
    tapArea->SetAlpha(0.01f);
    MakeTappable(tapArea->gameObject(), [self] {
        if (auto* p = self.get()) p->OnClickBG();
    });
    auto* guide = AddGroup(popup->_goBottomUI.get(), "Guide", {-220, 260, 0});
    // Face k lands in slot k - 1, so EMO_01_00 is slot 0 and EMO_07_00 slot 6. They all start
    // hidden.
    for (int k = 1; k <= 7; ++k) {
        auto* face = AddSprite(guide, "Expression" + std::to_string(k), "Emoticon",
                               "EMO_0" + std::to_string(k) + "_00", 180, 180, 2, {}, false);
        face->gameObject()->SetActive(false);
        popup->_emoticonSlots.emplace_back(face->gameObject());
    }
    auto* box =
        AddSprite(popup->_goBottomUI.get(), "SpeechBox", kCommon, "speech_box", 640, 220, 3, {0, 500, 0});
    auto* text = AddLabel(box->gameObject(), "Text", 580, 180, 28, 4, {});
    // Dark on the white bubble.
    text->SetColor({0.1f, 0.1f, 0.1f, 1});
    popup->_lcpText = text->gameObject()->AddComponent<TibLabelChangerParser>(kTexts);
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterTutorialTemplate() {
    // The check makes a repeated call harmless.
    if (!engine::Templates::Has(PopupTutorial::kTemplate))
        engine::Templates::Register(PopupTutorial::kTemplate, BuildTutorial);
}
