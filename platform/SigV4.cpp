/*
 * Signs an outgoing HTTP request with AWS Signature Version 4. SignRequest stamps the date,
 * gathers the headers to sign and asks AuthorizationHeader for the value to attach. Below it, the
 * request is reduced to one canonical text, that text is hashed into a string to sign, and a key
 * derived from the secret signs the string. The functions keep no shared state; the timestamp text
 * made by AmzDate ties them together, since the date header, the scope and the key must all agree
 * on it.
 */
#include "platform/SigV4.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <vector>

namespace platform::sigv4 {
namespace {

// The cast through unsigned char matters: std::tolower is undefined for the negative values a
// plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Trims both ends and collapses runs of spaces into one, as the canonical form asks.
std::string TrimAll(std::string_view value) {
    std::string out;
    bool space = false;
    for (char c : value) {
        if (c == ' ' || c == '\t') {
            // A blank is only remembered here and written when a later character follows, so
            // trailing blanks vanish; while out is empty nothing is remembered, which drops
            // leading ones. "  a   b " becomes "a b".
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

// Returns 0 to 15 for a hex digit of either case, and -1 for anything else, which Decode uses to
// leave a malformed escape as it is.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes percent escapes before CanonicalQuery encodes the text again, so that "%7e" and "%7E" end
// up the same. An incomplete or malformed escape such as "%4" or "%zz" is copied literally, and a
// plus sign stays a plus sign.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Encodes the text between slashes piece by piece, so the slashes themselves stay as separators.
// Empty segments are kept: "/a//b/" retains its double and its trailing slash.
std::string CanonicalUri(std::string_view path) {
    if (path.empty()) return "/";
    // Services other than object storage take each segment encoded twice: the wire form once more.
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        out += UrlEncode(path.substr(start, end - start));
        if (end < path.size()) out.push_back('/');
        start = end + 1;
    }
    return out.empty() ? "/" : out;
}

// Brings the parameters into one fixed order and spelling, whatever order the caller used.
// "b=2&a=1&a" gives "a=&a=1&b=2": a name without '=' gets an empty value, and empty items between
// two '&' are dropped.
std::string CanonicalQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start < query.size()) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        std::string_view item = query.substr(start, end - start);
        if (!item.empty()) {
            auto eq = item.find('=');
            std::string key = Decode(item.substr(0, eq));
            // The npos test must come first, because eq + 1 would wrap to 0 and return the name as
            // the value.
            std::string value = eq == std::string_view::npos ? std::string() : Decode(item.substr(eq + 1));
            pairs.emplace_back(UrlEncode(key), UrlEncode(value));
        }
        start = end + 1;
    }
    // Sorting happens after encoding because the order is defined on the encoded names, with the
    // values deciding between equal names.
    std::sort(pairs.begin(), pairs.end());
    std::string out;
    for (const auto& [k, v] : pairs) {
        if (!out.empty()) out.push_back('&');
        out += k + "=" + v;
    }
    return out;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Reading each byte as unsigned keeps c >> 4 within 0 to 15; a negative char would index
    // before the digit table.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Gives 64 lower-case hex characters. Empty data is hashed like any other, so a request without a
// body still contributes a hash line.
std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    // Built from pointer and length, since the raw digest may contain zero bytes that would cut a
    // C string short.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// The result has a fixed layout whose first eight characters are the day; CredentialScope and
// Signature cut the date out by that position.
std::string AmzDate(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Joins method, path, query, headers, header names and body hash with newlines, in an order the
// receiving side must reproduce byte for byte.
std::string CanonicalRequest(const SignableRequest& request, std::string* signedHeaders) {
    // The map sorts by lower-cased name, which sets the order of both the header lines and the
    // name list. Headers that differ only in case share a slot, and their values are joined by
    // commas in the order given.
    std::map<std::string, std::string> headers;
    for (const auto& [key, value] : request.headers) {
        auto& slot = headers[Lower(key)];
        if (!slot.empty()) slot.push_back(',');
        slot += TrimAll(value);
    }
    std::string canonicalHeaders, names;
    for (const auto& [key, value] : headers) {
        canonicalHeaders += key + ":" + value + "\n";
        if (!names.empty()) names.push_back(';');
        names += key;
    }
    if (signedHeaders) *signedHeaders = names;
    // canonicalHeaders already ends with a newline, so the one added after it produces the blank
    // line required before the names.
    return request.method + "\n" + CanonicalUri(request.path) + "\n" + CanonicalQuery(request.query) + "\n" +
           canonicalHeaders + "\n" + names + "\n" + Sha256Hex(request.body);
}

std::string CredentialScope(std::string_view amzDate, std::string_view region, std::string_view service) {
    return std::string(amzDate.substr(0, 8)) + "/" + std::string(region) + "/" + std::string(service) +
           "/aws4_request";
}

std::string StringToSign(std::string_view amzDate, std::string_view scope,
                         std::string_view canonicalRequest) {
    return "AWS4-HMAC-SHA256\n" + std::string(amzDate) + "\n" + std::string(scope) + "\n" +
           Sha256Hex(canonicalRequest);
}

// Chains four HMACs, each result being the key of the next, so the order of date, region, service
// and terminator is fixed. The intermediate keys are raw bytes; passing them through ToHex would
// give a different signature.
std::string SigningKey(std::string_view secretKey, std::string_view date, std::string_view region,
                       std::string_view service) {
    std::string key = HmacSha256("AWS4" + std::string(secretKey), date);
    key = HmacSha256(key, region);
    key = HmacSha256(key, service);
    return HmacSha256(key, "aws4_request");
}

// Date, region and service enter twice, through the scope and through the signing key, so both
// must come from the same arguments.
std::string Signature(const SignableRequest& request, const Credentials& credentials, std::string_view region,
                      std::string_view service, std::string_view amzDate) {
    std::string scope = CredentialScope(amzDate, region, service);
    std::string toSign = StringToSign(amzDate, scope, CanonicalRequest(request));
    return ToHex(
        HmacSha256(SigningKey(credentials.secretKey, amzDate.substr(0, 8), region, service), toSign));
}

std::string AuthorizationHeader(const SignableRequest& request, const Credentials& credentials,
                                std::string_view region, std::string_view service, std::string_view amzDate) {
    std::string signedHeaders;
    // This call is only for the list of names; Signature builds the canonical request again from
    // the same unchanged input, so the list matches what was signed.
    CanonicalRequest(request, &signedHeaders);
    return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" +
           CredentialScope(amzDate, region, service) + ", SignedHeaders=" + signedHeaders +
           ", Signature=" + Signature(request, credentials, region, service, amzDate);
}

// Call it once per request, as it appends headers and does not replace existing ones.
void SignRequest(HttpRequest& request, const Url& base, const Credentials& credentials,
                 std::string_view region, std::string_view service,
                 std::chrono::system_clock::time_point now) {
    std::string amzDate = AmzDate(now);
    // The date and token headers go in before the loop below, which picks them up for signing by
    // their prefix.
    request.headers.emplace_back("X-Amz-Date", amzDate);
    if (!credentials.sessionToken.empty())
        request.headers.emplace_back("X-Amz-Security-Token", credentials.sessionToken);

    SignableRequest signable;
    signable.method = request.method;
    // For "/a?b=1" the path part is "/a" and the query "b=1". Without a '?', q is npos and
    // substr(0, q) takes the whole target.
    auto q = request.target.find('?');
    signable.path = base.path + request.target.substr(0, q);
    if (q != std::string::npos) signable.query = request.target.substr(q + 1);
    signable.body = request.body;
    signable.headers.emplace_back("Host", base.HostHeader());
    for (const auto& [key, value] : request.headers) {
        std::string lower = Lower(key);
        // rfind with position 0 tests for a prefix only. Other headers are left unsigned, so
        // changing them later does not invalidate the signature.
        if (lower == "content-type" || lower.rfind("x-amz-", 0) == 0)
            signable.headers.emplace_back(key, value);
    }
    // Added last, because the signature cannot cover the header that carries it.
    request.headers.emplace_back("Authorization",
                                 AuthorizationHeader(signable, credentials, region, service, amzDate));
}

}  // namespace platform::sigv4
