/*
 * Checks four popups: settings, server maintenance, update notice and stage list. Each test
 * creates its popup in a running lobby, presses a button or steps frames, and reads the labels,
 * saved preferences or position that result. Clock offset and link opener are global, so the
 * fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerPrefManager.h"
#include "engine/Application.h"
#include "engine/WallClock.h"
#include "engine/gui/Label.h"
#include "lobby/options/PopupSetting.h"
#include "lobby/stadium/PopupStage.h"
#include "lobby/title/PopupServerMaintenance.h"
#include "lobby/title/PopupUpdateInfo.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/PopupManager.h"

namespace {

class NoticePopupsTest : public matchtest::MatchTest {
protected:
    void SetUp() override { StartInLobby(); }
    // The opener captures a vector local to its test, so it must not stay set once that test ends.
    void TearDown() override {
        engine::WallClock::Reset();
        PopupUpdateInfo::urlOpener = nullptr;
    }
};

TEST_F(NoticePopupsTest, DecisionTimeStepsStayWithinThreeToThirty) {
    struct Row {
        int stored;
        bool plus;
        int after;
    };
    // Only the bound in the direction of the press is applied: 35 minus gives 34, still above
    // thirty, while 35 plus drops to 30. The popup first shows the stored value as it is, even
    // outside the range.
    const Row rows[] = {{2, false, 3},   {2, true, 3},   {35, true, 30},
                        {35, false, 34}, {10, true, 11}, {3, false, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        PlayerPrefManager::SetIntForKey("decision_time_01", row.stored);
        auto* popup = PopupSetting::Create();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_lbTime->Text(), std::to_string(row.stored));
        if (row.plus)
            popup->OnClickTimerPlus();
        else
            popup->OnClickTimerMinus();
        EXPECT_EQ(popup->_lbTime->Text(), std::to_string(row.after));
        EXPECT_EQ(PlayerPrefManager::GetIntForKey("decision_time_01"), row.after);
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

TEST_F(NoticePopupsTest, MaintenanceWindowInLocalTime) {
    engine::WallClock::SetLocalOffset(9 * 60);
    // The first time is 02:40 UTC, so nine hours ahead gives 11:40; 7,200,000 ms later is 13:40.
    EXPECT_EQ(PopupServerMaintenance::DateText(1500000000000, 1500007200000), "7/14 11:40 ~ 7/14 13:40");
    // The values are milliseconds, so these two lie in the same minute. Read as seconds they would
    // be over sixteen minutes apart.
    EXPECT_EQ(PopupServerMaintenance::DateText(1500000999, 0),
              PopupServerMaintenance::DateText(1500000000, 0));
    // The text holds a backslash and an n as two characters, which the popup turns into a real
    // line break.
    auto* popup = PopupServerMaintenance::Create({"", "line one\\nline two", 1500000000000, 1500007200000});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_lbDescr->Text(), "line one\nline two");
}

TEST_F(NoticePopupsTest, TheUpdateNoticeOpensItsLinkOnlyWhenMandatoryOnTheBackKey) {
    for (bool mandatory : {true, false}) {
        SCOPED_TRACE(mandatory);
        std::vector<std::string> opened;
        PopupUpdateInfo::urlOpener = [&](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        auto* popup = PopupUpdateInfo::Create({"new\\nversion", "https://store.example/app", mandatory});
        ASSERT_NE(popup, nullptr);
        popup->OnBackBtnClick();
        EXPECT_EQ(opened, mandatory ? std::vector<std::string>{"https://store.example/app"}
                                    : std::vector<std::string>{});
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

TEST_F(NoticePopupsTest, TheStageListComesIntoViewAfterItsRowsAreStacked) {
    auto* popup = PopupStage::Create();
    ASSERT_NE(popup, nullptr);
    // Right after creation the popup is still out of view; showing it at once would expose rows
    // not yet stacked.
    EXPECT_NE(popup->gameObject()->transform().LocalPosition().z, 0);
    engine.Step(3, 0.125);
    EXPECT_EQ(popup->gameObject()->transform().LocalPosition().z, 0);
}

}  // namespace
