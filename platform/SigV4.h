#pragma once

#include "platform/Http.h"

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

// Request signing with Signature Version 4 (HMAC-SHA256), as the hosted matchmaking service
// expects it. Each step is exposed so that it can be checked against published vectors.
namespace sigv4 {

struct Credentials {
    std::string accessKeyId;
    std::string secretKey;
    std::string sessionToken;  // optional, for temporary credentials

    bool Empty() const { return accessKeyId.empty() || secretKey.empty(); }
};

// What is signed: the method, the path and query as sent on the wire, the headers to sign
// (Host included) and the body.
struct SignableRequest {
    std::string method;
    std::string path = "/";
    std::string query;  // without the '?'
    HttpHeaders headers;
    std::string body;
};

std::string Sha256Hex(std::string_view data);
// Raw 32-byte HMAC-SHA256 of data under key.
std::string HmacSha256(std::string_view key, std::string_view data);
std::string ToHex(std::string_view bytes);

// "20150830T123600Z" for a time point (UTC).
std::string AmzDate(std::chrono::system_clock::time_point when);

// The canonical request; `signedHeaders` receives "host;x-amz-date"-style names.
std::string CanonicalRequest(const SignableRequest& request, std::string* signedHeaders = nullptr);
// "20150830/us-east-1/service/aws4_request"
std::string CredentialScope(std::string_view amzDate, std::string_view region, std::string_view service);
std::string StringToSign(std::string_view amzDate, std::string_view scope, std::string_view canonicalRequest);
// Raw signing key derived from the secret for one day, region and service.
std::string SigningKey(std::string_view secretKey, std::string_view date, std::string_view region,
                       std::string_view service);
// The hex signature and the Authorization header value for a request whose headers already hold
// X-Amz-Date (and the session token when there is one).
std::string Signature(const SignableRequest& request, const Credentials& credentials, std::string_view region,
                      std::string_view service, std::string_view amzDate);
std::string AuthorizationHeader(const SignableRequest& request, const Credentials& credentials,
                                std::string_view region, std::string_view service, std::string_view amzDate);

// Adds X-Amz-Date, X-Amz-Security-Token (when set) and Authorization to an outgoing request.
// Host (from `base`, as HttpClient sends it), Content-Type and every X-Amz-* header are signed; the
// path signed is the base's prefix plus the request target, as it goes on the wire.
void SignRequest(HttpRequest& request, const Url& base, const Credentials& credentials,
                 std::string_view region, std::string_view service,
                 std::chrono::system_clock::time_point now);

}  // namespace sigv4
}  // namespace platform
