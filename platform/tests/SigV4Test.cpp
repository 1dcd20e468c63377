/*
 * Pins the request signing against fixed inputs, comparing intermediate texts as well as the final
 * signature. The steps build on each other: CanonicalRequest normalises the request, StringToSign
 * hashes that text together with the time and scope, and Signature signs the result with a key
 * derived from the credentials. Checking the stages separately shows which one broke, since a
 * signature mismatch alone does not. The last test goes through SignRequest, which works on an
 * HttpRequest and adds the headers itself.
 */
#include "platform/SigV4.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::sigv4;

namespace {

const Credentials kExampleCredentials{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""};

// The headers carry mixed-case names on purpose; the canonical text must show them in lower case.
SignableRequest GetVanilla() {
    SignableRequest r;
    r.method = "GET";
    r.path = "/";
    r.headers = {{"Host", "example.amazonaws.com"}, {"X-Amz-Date", "20150830T123600Z"}};
    return r;
}

}  // namespace

// The published "get-vanilla" case of the Signature Version 4 test suite, step by step.
TEST(SigV4, PublishedGetVanillaVector) {
    SignableRequest request = GetVanilla();
    std::string signedHeaders;
    std::string canonical = CanonicalRequest(request, &signedHeaders);
    // The empty third line is the missing query string, and the closing hash is the SHA-256 of an
    // empty body. Both stay in the text even when there is nothing to sign there.
    EXPECT_EQ(canonical,
              "GET\n/\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(signedHeaders, "host;x-amz-date");

    // The scope keeps just the day, so 20150830T123600Z contributes 20150830.
    std::string scope = CredentialScope("20150830T123600Z", "us-east-1", "service");
    EXPECT_EQ(scope, "20150830/us-east-1/service/aws4_request");
    EXPECT_EQ(StringToSign("20150830T123600Z", scope, canonical),
              "AWS4-HMAC-SHA256\n20150830T123600Z\n20150830/us-east-1/service/aws4_request\n"
              "bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63");
    EXPECT_EQ(Signature(request, kExampleCredentials, "us-east-1", "service", "20150830T123600Z"),
              "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");
    EXPECT_EQ(AuthorizationHeader(request, kExampleCredentials, "us-east-1", "service", "20150830T123600Z"),
              "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
              "SignedHeaders=host;x-amz-date, "
              "Signature=5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");
}

// The documented example of deriving a signing key (secret, 20120215, us-east-1, iam).
TEST(SigV4, PublishedSigningKeyDerivation) {
    // The derived key is raw bytes, so it is turned into hex to compare it with readable text.
    EXPECT_EQ(ToHex(SigningKey("wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "20120215", "us-east-1", "iam")),
              "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(SigV4, CanonicalFormSortsHeadersAndQueryAndCollapsesSpaces) {
    SignableRequest r;
    r.method = "POST";
    r.path = "/a b/c";
    // Sorting has to follow decoding: %7E becomes ~, which sorts after 0, giving a=0 before a=~1.
    // Sorted in encoded form, the percent sign would come before 0 and the order would flip.
    r.query = "b=2&a=%7E1&a=0";
    // My-Header and my-header are one header once lowered, so their values are joined by a comma
    // in the order given. Outer spaces are trimmed and inner runs shrink to one, which turns the
    // first value into "x y".
    r.headers = {
        {"X-Amz-Date", "20150830T123600Z"}, {"My-Header", "  x   y  "}, {"Host", "h"}, {"my-header", "z"}};
    r.body = "{}";
    EXPECT_EQ(CanonicalRequest(r),
              "POST\n/a%20b/c\na=0&a=~1&b=2\nhost:h\nmy-header:x y,z\nx-amz-date:20150830T123600Z\n\n"
              "host;my-header;x-amz-date\n" +
                  Sha256Hex("{}"));
}

// A matchmaking call as the adapter sends it: Host, Content-Type and the X-Amz-* headers are
// signed, the body hash is part of the canonical request. The expected signature was derived
// independently from the documented steps for this fixed input.
TEST(SigV4, SignsAMatchmakingRequest) {
    HttpRequest request;
    request.method = "POST";
    request.target = "/";
    request.body = R"({"TicketIds":["t-1"]})";
    // Host and X-Amz-Date are left out here because SignRequest has to supply them: the host from
    // the base URL and the date from the time passed in. User-Agent is there to prove that it
    // stays out of the signed list.
    request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                       {"X-Amz-Target", "GameLift.DescribeMatchmaking"},
                       {"User-Agent", "not signed"}};
    auto base = Url::Parse("https://gamelift.ap-northeast-1.amazonaws.com");
    ASSERT_TRUE(base);
    auto when = std::chrono::system_clock::from_time_t(1440938160);  // 2015-08-30 12:36:00 UTC
    SignRequest(request, *base, kExampleCredentials, "ap-northeast-1", "gamelift", when);

    std::string date, authorization;
    // Both strings stay empty if a header was not added, so the comparisons below fail in that
    // case too.
    for (const auto& [k, v] : request.headers) {
        if (k == "X-Amz-Date") date = v;
        if (k == "Authorization") authorization = v;
    }
    EXPECT_EQ(date, "20150830T123600Z");

    // The same request is rebuilt by hand with the headers that should be signed. If this
    // canonical text matches but the signature does not, the fault lies in what SignRequest
    // gathers or in the later steps.
    SignableRequest signable;
    signable.method = "POST";
    signable.path = "/";
    signable.body = request.body;
    signable.headers = {{"Host", "gamelift.ap-northeast-1.amazonaws.com"},
                        {"Content-Type", "application/x-amz-json-1.1"},
                        {"X-Amz-Target", "GameLift.DescribeMatchmaking"},
                        {"X-Amz-Date", "20150830T123600Z"}};
    EXPECT_EQ(
        CanonicalRequest(signable),
        "POST\n/\n\ncontent-type:application/x-amz-json-1.1\nhost:gamelift.ap-northeast-1.amazonaws.com\n"
        "x-amz-date:20150830T123600Z\nx-amz-target:GameLift.DescribeMatchmaking\n\n"
        "content-type;host;x-amz-date;x-amz-target\n" +
            Sha256Hex(request.body));
    EXPECT_EQ(authorization,
              "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/ap-northeast-1/gamelift/aws4_request, "
              "SignedHeaders=content-type;host;x-amz-date;x-amz-target, "
              "Signature=e5516c56efe4ab641d4f18ee15c1b9871f89170339125ae76a405a2179abebf6");
}
