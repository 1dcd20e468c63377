/*
 * Checks that clicking a money control opens its bubble only when the current language is
 * Japanese, and that the text then gives the free and the paid coins on a line each. The amounts
 * are stored once after a cold start, while every case sets the language, builds its own control
 * with bubble and label, and destroys it before the next.
 */
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "core/DataParser.h"
#include "core/LanguageManager.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "ui/MoneyNotification.h"

namespace {

class MoneyBubbleTest : public sessiontest::SessionTest {};

TEST_F(MoneyBubbleTest, OpensOnlyInJapaneseWithTheFreeAndPaidParts) {
    const struct {
        SystemLanguage language;
        bool opens;
    } cases[] = {
        {SystemLanguage::Japanese, true}, {SystemLanguage::English, false}, {SystemLanguage::Korean, false}};
    ColdStart();
    auto* inventory = LocalInventory::Instance();
    // The last argument separates the parts: true books 120 as free coins and false books 30 as
    // paid, so the text must show two amounts and not a sum of 150.
    inventory->SetLocalData_GOOD("COIN", 120, true);
    inventory->SetLocalData_GOOD("COIN", 30, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        LanguageManager::Instance()->SetCurrentLangType(c.language);
        auto* control = engine::GameObject::Create("Coins");
        auto* bubble = engine::GameObject::Create("Bubble", control);
        auto* label = engine::GameObject::Create("Label", bubble)->AddComponent<gui::Label>();
        auto* money = control->AddComponent<MoneyNotification>();
        money->_goNoti = bubble;
        money->_lbNoti = label;
        money->_stringId = "MoneyNotification_AP";
        engine.Step(1, 0.125);
        money->OnClick();
        EXPECT_EQ(bubble->ActiveSelf(), c.opens);
        if (c.opens) {
            EXPECT_EQ(label->Text(), "無償コイン：120\n有償コイン：30");
        }
        engine::Destroy(control);
        engine.Step(1, 0.125);
    }
}

}  // namespace
