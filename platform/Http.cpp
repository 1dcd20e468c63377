/*
 * Parses http and https addresses and sends requests to them through cpp-httplib. Url::Parse
 * yields the base address a client is built on; Send joins that base with the request's target,
 * blocks for the answer and copies it into an HttpResponse. SendAsync queues the same Send on a
 * worker thread made on first use. A received status of any value completes the call, so callers
 * must check it themselves.
 */
#include "platform/Http.h"

#include "platform/Worker.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

// The size test comes first so std::equal cannot read past the end of b. The casts matter because
// std::tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <class Duration>
void SplitDuration(Duration d, time_t& sec, time_t& usec) {
    // Microseconds keep the fraction of a second: 1500 ms is 1500000 us, giving sec 1 and usec
    // 500000. A negative time-out counts as zero.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    if (us < 0) us = 0;
    sec = static_cast<time_t>(us / 1000000);
    usec = static_cast<time_t>(us % 1000000);
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Url> {
        if (error) *error = why;
        return std::nullopt;
    };
    Url url;
    auto sep = text.find("://");
    if (sep == std::string_view::npos) return fail("address has no scheme");
    url.scheme = std::string(text.substr(0, sep));
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (url.scheme != "http" && url.scheme != "https") return fail("address scheme must be http or https");
    std::string_view rest = text.substr(sep + 3);
    auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) return fail("address must not carry user information");
    if (path.find_first_of("?#") != std::string_view::npos) return fail("address must not carry a query");
    // The scheme's default port stands unless an explicit one is parsed below.
    url.port = url.scheme == "https" ? 443 : 80;
    std::string_view host = authority;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return fail("address has a broken IPv6 host");
        // The host is stored without its brackets: "[::1]:8080" gives host "::1" and leaves
        // ":8080". HostHeader and Send put the brackets back when the host contains a colon.
        host = authority.substr(1, close - 1);
        authority = authority.substr(close + 1);
        if (!authority.empty() && authority.front() != ':') return fail("address has a broken port");
        if (!authority.empty())
            authority = authority.substr(1);
        else
            authority = {};
        if (!authority.empty()) {
            int port = 0;
            auto [p, ec] = std::from_chars(authority.data(), authority.data() + authority.size(), port);
            if (ec != std::errc() || p != authority.data() + authority.size() || port <= 0 || port > 65535)
                return fail("address has a broken port");
            url.port = port;
        }
    } else {
        auto colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            std::string_view portText = authority.substr(colon + 1);
            int port = 0;
            auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
            // The parse must use up the whole text, so "80x" fails, and so does "host:" because
            // there are no digits to read.
            if (ec != std::errc() || p != portText.data() + portText.size() || port <= 0 || port > 65535)
                return fail("address has a broken port");
            url.port = port;
        }
    }
    if (host.empty()) return fail("address has no host");
    // Refusing spaces and line breaks here keeps them out of the Host header, which is built from
    // this text.
    for (char c : host) {
        if (static_cast<unsigned char>(c) <= 32 || c == '/' || c == '\\')
            return fail("address has a broken host");
    }
    url.host = std::string(host);
    std::string p(path);
    while (!p.empty() && p.back() == '/') p.pop_back();
    url.path = p;
    return url;
}

std::string Url::HostHeader() const {
    // A colon inside the host can only mean an IPv6 address, which needs brackets so its colons
    // are not taken for the port's.
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (!IsDefaultPort()) h += ":" + std::to_string(port);
    return h;
}

std::string Url::ToString() const {
    return scheme + "://" + HostHeader() + path;
}

std::string UrlEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps both digit indexes within 0 to 15. A '/' is byte 0x2F and
    // becomes "%2F", so encode path segments one by one, not a whole path.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

std::string HttpResponse::Header(std::string_view name) const {
    // When a header is repeated, the first one received wins.
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return value;
    }
    return {};
}

HttpClient::HttpClient(Url base, HttpOptions options)
    : base_(std::move(base)), options_(std::move(options)) {}

// Defined here because Worker is incomplete in the header. worker_ is the last member, so it is
// destroyed first, while the base address and options its jobs read still exist.
HttpClient::~HttpClient() = default;

AsyncResult<HttpResponse> HttpClient::Send(const HttpRequest& request) const {
    std::string origin = base_.scheme + "://" +
                         (base_.host.find(':') != std::string::npos ? "[" + base_.host + "]" : base_.host) +
                         ":" + std::to_string(base_.port);
    // A fresh client for each call leaves no connection state to share, so Send can run on several
    // threads at once.
    httplib::Client client(origin);
    if (!client.is_valid())
        return AsyncResult<HttpResponse>::Fault("http client could not be set up for " + base_.ToString());
    time_t sec = 0, usec = 0;
    SplitDuration(options_.connectTimeout, sec, usec);
    client.set_connection_timeout(sec, usec);
    SplitDuration(options_.readTimeout, sec, usec);
    client.set_read_timeout(sec, usec);
    SplitDuration(options_.writeTimeout, sec, usec);
    client.set_write_timeout(sec, usec);
    // The target arrives already encoded; encoding it again would turn "%20" into "%2520".
    client.set_url_encode(false);
    client.set_keep_alive(false);
    if (base_.scheme == "https") {
        client.enable_server_certificate_verification(true);
        if (!options_.caFile.empty()) client.set_ca_cert_path(options_.caFile);
    }

    httplib::Request req;
    req.method = request.method;
    // The base path has no trailing slash, so one is added only if the target lacks it: "/api" and
    // "v1" give "/api/v1".
    req.path =
        base_.path + (request.target.empty() || request.target.front() != '/' ? "/" : "") + request.target;
    bool hasHost = false;
    for (const auto& [key, value] : request.headers) {
        if (EqualsNoCase(key, "Host")) hasHost = true;
        req.headers.emplace(key, value);
    }
    // A Host header given by the caller is kept; adding another would send two.
    if (!hasHost) req.headers.emplace("Host", base_.HostHeader());
    req.body = request.body;

    auto result = client.send(req);
    if (!result) {
        // The target is not part of the text: it may carry a token in its query.
        return AsyncResult<HttpResponse>::Fault(request.method + " " + base_.ToString() +
                                                " failed: " + httplib::to_string(result.error()));
    }
    HttpResponse response;
    response.status = result->status;
    response.body = result->body;
    for (const auto& [key, value] : result->headers) response.headers.emplace_back(key, value);
    return AsyncResult<HttpResponse>::Done(std::move(response));
}

void HttpClient::SendAsync(HttpRequest request, Callback done) {
    Worker* worker = nullptr;
    {
        // The lock covers only creation, so two first calls cannot make two workers. The pointer
        // stays valid afterwards because worker_ is not replaced.
        std::lock_guard lock(workerMutex_);
        if (!worker_) worker_ = std::make_unique<Worker>();
        worker = worker_.get();
    }
    // The job owns the request and the callback but borrows this client through the captured
    // pointer. A cancelled job still calls done, with a fault.
    worker->Post([this, request = std::move(request), done = std::move(done)](bool cancelled) {
        if (cancelled) {
            done(AsyncResult<HttpResponse>::Fault("request cancelled: the client is shutting down"));
            return;
        }
        done(Send(request));
    });
}

}  // namespace platform
