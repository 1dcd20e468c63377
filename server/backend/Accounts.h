#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

namespace backend {

struct Account {
    std::string userId;
    std::string displayName;
};

// Local accounts of the games service. Each sign-in token is 128 random bits; only its SHA-256
// is kept, so the file holds nothing that signs anyone in. Thread-safe.
class Accounts {
public:
    explicit Accounts(std::string filePath = {}, std::size_t maxAccounts = 100000);

    bool Load(std::string* error = nullptr);

    struct Created {
        Account account;
        std::string token;
    };
    // An empty name gets "Player " and a number; a name that is too long or holds control
    // characters is refused (nullopt, `error`).
    std::optional<Created> Create(const std::string& displayName, std::string* error = nullptr);
    std::optional<Account> Authenticate(const std::string& token) const;
    bool Revoke(const std::string& token);
    std::optional<Account> Find(const std::string& userId) const;

    static bool ValidDisplayName(const std::string& name);

private:
    bool Persist(std::string* error);

    std::string file_;
    std::size_t maxAccounts_;
    mutable std::mutex mutex_;
    nlohmann::json doc_;
};

}  // namespace backend
