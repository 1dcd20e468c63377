#pragma once

#include "server/backend/JsonTree.h"

#include <string>

namespace backend {

// Who a database request comes from, resolved from its token.
struct Identity {
    enum class Kind { Anonymous, User, Operator } kind = Kind::Anonymous;
    std::string userId;  // for User

    static Identity Anonymous() { return {}; }
    static Identity User(std::string id) { return {Kind::User, std::move(id)}; }
    static Identity Operator() { return {Kind::Operator, {}}; }
};

enum class Access { Read, Write, Remove };

// The database's access rules, checked for every node a request reads, writes or removes:
// - the operator may do anything;
// - anyone may read ServerStatus;
// - a signed-in user may read LeagueUserDatas, and write or remove LeagueUserDatas/<own id>;
// - a signed-in user may read Messages/<own id> and remove its children (never write them:
//   messages change saved data, so only the operator writes them);
// - everything else (the root, other nodes, ServerStatus writes) is the operator's.
bool IsAllowed(const Identity& who, Access access, const Path& path);

}  // namespace backend
