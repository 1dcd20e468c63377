/*
 * Checks that HttpClient refuses an HTTPS server whose certificate its trust roots do not cover,
 * and accepts the same server once that certificate is given as the trust root. MakeCertificate
 * writes a key and a self-signed certificate to a temporary folder, a local SSLServer presents
 * them from its own thread, and two clients send it the same request. The clients differ only in
 * their options, so the second answer shows that the server was reachable.
 */
#include "platform/Http.h"
#include "platform/Random.h"

#include "LocalBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <thread>

using namespace platform;

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files: the certificate doubles as the
// test's own trust root.
bool MakeCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // Versions count from zero: 2 means X.509 v3, the version that carries the extensions
        // added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // The start lies an hour in the past, so the certificate is already valid when the
        // handshake checks it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // A client that connects to an IP address looks for it among the alternative names, and
        // CA:TRUE lets the certificate act as its own issuer.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ok = ok && ext && X509_add_ext(cert, ext, -1) == 1;
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers the fields and extensions set above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* c = std::fopen(certPath.c_str(), "w");
        FILE* k = std::fopen(keyPath.c_str(), "w");
        ok = c && k && PEM_write_X509(c, cert) == 1 &&
             PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (c) std::fclose(c);
        if (k) std::fclose(k);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace

// Certificates are always checked: a server the trust roots do not vouch for is refused.
TEST(HttpClient, VerifiesTheServerCertificate) {
    auto dir = std::filesystem::temp_directory_path() / ("diamond-tls-" + RandomHex(6));
    std::filesystem::create_directories(dir);
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    ASSERT_TRUE(MakeCertificate(cert, key));

    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Binding before the thread starts yields the port for the URL and lets an early connection
    // queue until the server accepts it.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    auto url = *Url::Parse("https://127.0.0.1:" + std::to_string(port));
    HttpRequest ping;
    ping.target = "/ping";

    HttpClient untrusting(url);
    auto refused = untrusting.Send(ping);
    EXPECT_TRUE(refused.IsFaulted());

    HttpOptions options;
    options.caFile = cert;
    HttpClient trusting(url, options);
    auto answered = trusting.Send(ping);
    ASSERT_TRUE(answered.IsCompleted()) << answered.error;
    EXPECT_EQ(answered.value.status, 200);
    EXPECT_EQ(answered.value.body, "pong");

    while (!server.is_running()) std::this_thread::yield();
    // A stop before the server runs would be lost and the join would never return, hence the wait
    // above.
    server.stop();
    serving.join();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
