// Opening web addresses: only http and https addresses with a host reach the platform; the rest are
// refused with one error line, and a failing platform is reported the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/url_opener.h"

namespace
{

// These tests drive the address check through a recording opener, which keeps the addresses it is
// handed in a list instead of starting a browser, while a log capture collects the error lines.
// Open's return value, the recorded list and the log are checked against each other. The opener in
// use is shared by the whole process, so the test that replaces it puts the default back at the
// end.
TEST(UrlOpener, OpensOnlyHttpAndHttpsAddressesWithAHost)
{
    struct Case
    {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/Privacy", true},
        {"hTtP://example.com:8080/policy?lang=en#top", true},
        {"https://shop@example.com/", true},
        {"https://[::1]:8443/", true},
        {"https://\xe4\xbe\x8b\xe3\x81\x88.jp/", true},
        {"", false},
        {"example.com/privacy", false},
        {"ftp://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:shop@example.com", false},
        {"https:example.com", false},
        {"http:/example.com", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://?q=1", false},
        {"https://shop@/", false},
        {"https://.../", false},
        {"https://example.com:80a/", false},
        {"https://[zz]/", false},
        {"https://exa mple.com/", false},
        {" https://example.com/", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/" + std::string(engine::UrlOpener::MAX_URL_LENGTH, 'a'), false},
    };
    for (const Case& c : cases)
    {
        // Cut to 60 characters so that the overlong address does not flood a failure message.
        SCOPED_TRACE(c.url.substr(0, 60));
        // A new capture for each row keeps the line count below to this address alone.
        engine::ScopedLogCapture capture;
        engine::RecordingUrlOpener opener;
        EXPECT_EQ(opener.Open(c.url), c.opened);
        EXPECT_EQ(opener.Opened(), c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        const std::vector<std::string> errors = capture->Lines(engine::LogLevel::ERROR);
        if (c.opened)
        {
            EXPECT_TRUE(errors.empty());
        }
        else
        {
            // An assertion, not an expectation, because the next line reads errors[0].
            ASSERT_EQ(errors.size(), 1u);
            // Searching backwards from position 0 can match at the start alone, so this is a
            // "starts with" test.
            EXPECT_EQ(errors[0].rfind("Cannot open the web address \"", 0), 0u) << errors[0];
        }
    }
}

// The log must stay readable whatever the address holds: a line break in it must not start a
// second line, and its length must not set the length of the message.
TEST(UrlOpener, RefusalLinesAreOneShortLineWithTheReason)
{
    engine::ScopedLogCapture capture;
    engine::RecordingUrlOpener opener;
    opener.Open("ftp://example.com/\nfake line");
    opener.Open("ftp://" + std::string(100000, 'x'));
    const std::vector<std::string> errors = capture->Lines(engine::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 2u);
    // The line break shows as '?'. The address also has a refused scheme, but the reason given is
    // the control character, so that check speaks first.
    EXPECT_EQ(errors[0],
              "Cannot open the web address \"ftp://example.com/?fake line\": the address holds spaces "
              "or control characters");
    EXPECT_LT(errors[1].size(), 300u);
    // The 100006-character address is cut, and the dots before the closing quote show that it was.
    EXPECT_NE(errors[1].find("xxx...\": "), std::string::npos);
}

// The address is well formed, so it passes the check and fails at the platform; the text given to
// SetFailure becomes the reason in the error line.
TEST(UrlOpener, APlatformThatCannotOpenIsReportedAndTheGameGoesOn)
{
    engine::ScopedLogCapture capture;
    engine::RecordingUrlOpener opener;
    opener.SetFailure("no browser found");
    EXPECT_FALSE(opener.Open("https://example.com/privacy"));
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR),
              (std::vector<std::string>{
                  "Cannot open the web address \"https://example.com/privacy\": no browser found"}));

    opener.SetFailure("");
    EXPECT_TRUE(opener.Open("https://example.com/privacy"));
    // Both attempts are in the list: the recorder keeps what it was asked to open even when the
    // opening fails.
    EXPECT_EQ(opener.Opened().size(), 2u);
}

TEST(UrlOpener, TheDefaultOpenerOnlyRecords)
{
    auto mine = std::make_shared<engine::RecordingUrlOpener>();
    engine::UrlOpener::SetCurrent(mine);
    // This compares pointers, so Current must hand back the very object that was set, not a copy.
    EXPECT_EQ(engine::UrlOpener::Current(), mine);
    EXPECT_TRUE(engine::UrlOpener::Current()->Open("https://example.com/"));
    EXPECT_EQ(mine->Opened().size(), 1u);

    // Null brings back the default and also keeps this test's opener from leaking into later
    // tests.
    engine::UrlOpener::SetCurrent(nullptr);
    EXPECT_NE(engine::UrlOpener::Current(), mine);
    // The cast gives null for any other type, so this proves that the default is a recorder too
    // and starts no browser.
    EXPECT_NE(std::dynamic_pointer_cast<engine::RecordingUrlOpener>(engine::UrlOpener::Current()), nullptr);
}

}  // namespace
