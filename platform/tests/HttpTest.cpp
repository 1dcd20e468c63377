/*
 * Checks how addresses are split, refused and encoded, and that a request to a server that is too
 * slow ends with a fault. The second test runs a real server on a free loopback port in its own
 * thread, which has to be stopped and joined before the test returns.
 */
#include "platform/Http.h"

#include "LocalBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using namespace platform;

TEST(Url, ParsesWhatTheSettingsHold) {
    struct Row {
        std::string text;
        bool ok;
        std::string scheme, host;
        int port;
        std::string path;
    };
    // Accepted rows show the normal form: lower-case scheme, default port 443 or 80, no trailing
    // slash, and IPv6 hosts without brackets. The refused ones include a port above 65535, user
    // names and queries.
    std::vector<Row> rows = {
        {"http://127.0.0.1:7750", true, "http", "127.0.0.1", 7750, ""},
        {"https://db.example.com/", true, "https", "db.example.com", 443, ""},
        {"HTTP://h/prefix/", true, "http", "h", 80, "/prefix"},
        {"http://[::1]:8080/x", true, "http", "::1", 8080, "/x"},
        {"ftp://h", false, "", "", 0, ""},
        {"127.0.0.1:7750", false, "", "", 0, ""},
        {"http://h:99999", false, "", "", 0, ""},
        {"http://user@h", false, "", "", 0, ""},
        {"http://h/a?auth=x", false, "", "", 0, ""},
        {"http://", false, "", "", 0, ""},
    };
    for (const auto& r : rows) {
        auto url = Url::Parse(r.text);
        ASSERT_EQ(url.has_value(), r.ok) << r.text;
        if (!url) continue;
        EXPECT_EQ(url->scheme, r.scheme) << r.text;
        EXPECT_EQ(url->host, r.host) << r.text;
        EXPECT_EQ(url->port, r.port) << r.text;
        EXPECT_EQ(url->path, r.path) << r.text;
    }
    // The letter ü is two bytes in UTF-8, hence %C3%BC, while ~ needs no escape.
    EXPECT_EQ(UrlEncode("a b/ü~"), "a%20b%2F%C3%BC~");
}

TEST(HttpClient, AnAnswerThatNeverComesTimesOut) {
    httplib::Server slow;
    slow.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("late", "text/plain");
    });
    int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });

    HttpOptions options;
    // Well below the server's 800 ms, so the time-out comes first.
    options.readTimeout = std::chrono::milliseconds(150);
    HttpClient client(*Url::Parse("http://127.0.0.1:" + std::to_string(port)), options);
    HttpRequest request;
    request.target = "/slow?auth=do-not-show";
    // Without the time-out the late answer would complete the call.
    auto result = Await<HttpResponse>([&](auto done) { client.SendAsync(request, done); });
    EXPECT_TRUE(result.IsFaulted());
    // The query can carry a token, so the error text must not repeat the target.
    EXPECT_EQ(result.error.find("do-not-show"), std::string::npos) << result.error;

    // The call ends before the server thread may have begun to listen, and a stop before that is
    // lost: the thread would then serve for ever.
    while (!slow.is_running()) std::this_thread::yield();
    slow.stop();
    serving.join();
}
