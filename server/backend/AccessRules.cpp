/*
 * Decides from the caller's identity and the first path segments whether one access is allowed,
 * refusing whatever no branch grants.
 */
#include "server/backend/AccessRules.h"

namespace backend {

bool IsAllowed(const Identity& who, Access access, const Path& path) {
    if (who.kind == Identity::Kind::Operator) return true;
    if (path.empty()) return false;
    const std::string& top = path[0];
    bool user = who.kind == Identity::Kind::User && !who.userId.empty();
    bool own = user && path.size() >= 2 && path[1] == who.userId;

    if (top == "ServerStatus") return access == Access::Read;
    if (top == "LeagueUserDatas") return access == Access::Read ? user : own;
    if (top == "Messages") {
        if (access == Access::Read) return own;
        // Removing needs a child: Messages/u1/m1 passes for user u1, Messages/u1 itself does not.
        if (access == Access::Remove) return own && path.size() >= 3;
        return false;
    }
    return false;
}

}  // namespace backend
