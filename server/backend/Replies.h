#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace backend {

inline void ReplyJson(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    // Text that is not valid UTF-8 is replaced rather than making the dump throw.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json; charset=utf-8");
}

inline void ReplyError(httplib::Response& res, int status, const std::string& message) {
    ReplyJson(res, status, {{"error", message}});
}

// "Authorization: Bearer TOKEN" -> TOKEN, or "".
inline std::string BearerToken(const httplib::Request& req) {
    std::string h = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (h.size() > prefix.size() && h.compare(0, prefix.size(), prefix) == 0) return h.substr(prefix.size());
    return {};
}

}  // namespace backend
