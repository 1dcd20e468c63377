#pragma once

#include "platform/AsyncResult.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Worker;

// An http or https address: scheme, host, port and a path prefix (no trailing '/').
struct Url {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;
    std::string path;  // "" or "/prefix"

    // Accepts "http://host[:port][/prefix]" and "https://…"; anything else gives nullopt and a reason.
    static std::optional<Url> Parse(std::string_view text, std::string* error = nullptr);
    bool IsDefaultPort() const { return port == (scheme == "https" ? 443 : 80); }
    // The Host header value: host, plus ":port" unless it is the scheme's default.
    std::string HostHeader() const;
    std::string ToString() const;
};

// Percent-encoding of one path segment or query value (RFC 3986 unreserved characters kept).
std::string UrlEncode(std::string_view text);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string target = "/";  // path and query, already encoded; the client's path prefix goes in front
    HttpHeaders headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;

    // Case-insensitive header lookup; "" when absent.
    std::string Header(std::string_view name) const;
};

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds readTimeout{15000};
    std::chrono::milliseconds writeTimeout{15000};
    // Extra trust root for https (a locally made CA); the system roots are always used otherwise.
    std::string caFile;
};

// The HTTP client of every networked adapter. An answer with any status completes; a call that
// got no answer (refused, timed out, TLS failure) is faulted. Certificates are always verified.
class HttpClient {
public:
    using Callback = std::function<void(AsyncResult<HttpResponse>)>;

    explicit HttpClient(Url base, HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const Url& Base() const { return base_; }
    const HttpOptions& Options() const { return options_; }

    // Blocks the calling thread until the answer or the time-out.
    AsyncResult<HttpResponse> Send(const HttpRequest& request) const;
    // Runs on this client's worker thread, in call order; `done` runs there too.
    void SendAsync(HttpRequest request, Callback done);

private:
    Url base_;
    HttpOptions options_;
    std::mutex workerMutex_;
    std::unique_ptr<Worker> worker_;  // made on the first SendAsync
};

}  // namespace platform
