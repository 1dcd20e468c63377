/*
 * Checks IsAllowed against a table of cases, each pairing an identity, an access kind and a
 * database path with the expected answer. Three identities are used: anonymous, the user "g1" and
 * the operator. The user rows come in contrasting sets, with "g1" as the own id and "g2" as
 * someone else's, so a rule that ignored the id in the path would fail.
 */
#include "server/backend/AccessRules.h"

#include <gtest/gtest.h>

using namespace backend;

TEST(AccessRules, Table) {
    const Identity anon = Identity::Anonymous();
    const Identity me = Identity::User("g1");
    const Identity op = Identity::Operator();
    struct Row {
        const Identity* who;
        Access access;
        Path path;
        bool allowed;
    };
    // Depth matters as well as the owner: in Messages the user may remove a single entry below the
    // own id, but not everything under it. The empty path stands for the root, which only the
    // operator may read here.
    const std::vector<Row> rows = {
        {&anon, Access::Read, {"ServerStatus"}, true},
        {&anon, Access::Read, {"ServerStatus", "AOS_DIST_VERSION"}, true},
        {&me, Access::Write, {"ServerStatus"}, false},
        {&me, Access::Remove, {"ServerStatus"}, false},
        {&op, Access::Write, {"ServerStatus"}, true},
        {&anon, Access::Read, {"LeagueUserDatas"}, false},
        {&me, Access::Read, {"LeagueUserDatas"}, true},
        {&me, Access::Read, {"LeagueUserDatas", "g2"}, true},
        {&me, Access::Write, {"LeagueUserDatas", "g1"}, true},
        {&me, Access::Write, {"LeagueUserDatas", "g1", "_Homeplate"}, true},
        {&me, Access::Remove, {"LeagueUserDatas", "g1"}, true},
        {&me, Access::Write, {"LeagueUserDatas", "g2"}, false},
        {&me, Access::Write, {"LeagueUserDatas"}, false},
        {&anon, Access::Write, {"LeagueUserDatas", "g1"}, false},
        {&me, Access::Read, {"Messages", "g1"}, true},
        {&me, Access::Read, {"Messages", "g2"}, false},
        {&me, Access::Read, {"Messages"}, false},
        {&me, Access::Remove, {"Messages", "g1", "Notice"}, true},
        {&me, Access::Remove, {"Messages", "g1"}, false},
        {&me, Access::Write, {"Messages", "g1", "Notice"}, false},
        {&me, Access::Remove, {"Messages", "g2", "Notice"}, false},
        {&op, Access::Write, {"Messages", "g2", "Notice"}, true},
        {&me, Access::Read, {}, false},
        {&op, Access::Read, {}, true},
        {&me, Access::Write, {"Other"}, false},
        {&me, Access::Read, {"Other"}, false},
        {&op, Access::Remove, {"Other"}, true},
    };
    for (const auto& r : rows) {
        std::string where;
        // Joins the path for the failure message, as in "/Messages/g1/Notice"; the root gives an
        // empty string.
        for (const auto& p : r.path) where += "/" + p;
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run shows
        // all wrong rules.
        EXPECT_EQ(IsAllowed(*r.who, r.access, r.path), r.allowed)
            << "kind " << static_cast<int>(r.who->kind) << " access " << static_cast<int>(r.access) << " at "
            << where;
    }
}
