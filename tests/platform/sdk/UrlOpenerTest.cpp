// Addresses leave the game only when they are http, https, mailto or market
// ones, and the desktop opener hands them to the handler as one argument
// with no shell in between.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "platform/core/DebugCapture.h"
#include "platform/core/TempDir.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/sdk/SpawnUrlOpener.h"

namespace tanglo {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

TEST(UrlOpenerTest, OnlyWebMailAndStoreAddressesPass) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The row with an embedded NUL passes its length, 25, because a string built from the bare
    // literal would stop at the NUL and lose the tail. The last row puts 23 characters in front of
    // MaxUrlLength letters, so it is 23 over the limit.
    const Case cases[] = {
        {"https://tanglo.example/privacy", true},
        {"http://tanglo.example", true},
        {"HTTPS://tanglo.example/a?b=c&d=$(e)#f", true},
        {"mailto:support@tanglo.example?subject=Hi", true},
        {"market://details?id=com.tanglo.game", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://tanglo.example", false},
        {"intent://scan#Intent;end", false},
        {"tanglo.example/privacy", false},
        {"/usr/bin/xterm", false},
        {"-e /bin/sh", false},
        {"https:tanglo.example", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"https://tanglo.example/a b", false},
        {"https://tanglo.example/\n--help", false},
        {std::string("https://tanglo.example/\0x", 25), false},
        {"https://tanglo.example/" + std::string(IUrlOpener::MaxUrlLength, 'a'), false},
    };
    for (const Case& c : cases) {
        // The trace is cut to 60 characters so that the over-long row does not flood a failure
        // report.
        SCOPED_TRACE(c.url.substr(0, 60));
        // CheckUrl returns a message, empty when the address passes; on a mismatch that message is
        // printed.
        EXPECT_EQ(IUrlOpener::CheckUrl(c.url).empty(), c.allowed) << IUrlOpener::CheckUrl(c.url);
    }
}

TEST(UrlOpenerTest, RefusedAddressIsLoggedAndNeverReachesTheHandler) {
    auto events = std::make_shared<SdkEvents>();
    RecordingUrlOpener opener(events);
    DebugCapture log;
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "\"javascript\" is not allowed"));
    EXPECT_TRUE(opener.opened().empty());
    // A refusal leaves no mark in either place an opened address would show up: the opener's own
    // list and the shared events.
    EXPECT_TRUE(events->empty());

    EXPECT_TRUE(opener.Open("https://tanglo.example"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://tanglo.example"});
    EXPECT_EQ(events->Drain().front()["url"], "https://tanglo.example");
}

// A stand-in handler that writes each argument it got on its own line.
std::filesystem::path ArgvRecorder(const TempDir& dir) {
    // The quoted "$@" keeps an argument with spaces or symbols whole, and the separate count tells
    // one argument from several. Both files go beside the script, so they land in the temporary
    // directory. The script is run by its path, which is why it needs the execute bit.
    auto script =
        dir.Write("handler.sh",
                  "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
                  "printf '%s\\n' \"$#\" > \"$(dirname \"$0\")/count\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

TEST(UrlOpenerTest, SpawnedHandlerGetsTheAddressAsOneArgumentAndNoShellReadsIt) {
    TempDir dir;
    SpawnUrlOpener opener(ArgvRecorder(dir).string());
    // Characters a shell would act on, all legal in a URL.
    const std::string legal = "https://tanglo.example/?q=`id`&a=$(touch${IFS}" +
                              (dir.path() / "pwned").string() + ");b|c>d'e\"f";
    // Had a shell read the address, $(touch...) would have created the "pwned" file, with ${IFS}
    // supplying the space that a URL may not contain. The absence of that file is checked below.
    ASSERT_TRUE(opener.Open(legal));
    // The handler is a separate process, so its files can be relied on only after this wait. The
    // single 0 means one child, which exited normally.
    EXPECT_EQ(opener.WaitForChildren(), std::vector<int>{0});
    EXPECT_EQ(ReadFile(dir.path() / "count"), "1\n");
    EXPECT_EQ(ReadFile(dir.path() / "args"), legal + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_EQ(opener.runningCount(), 0u);
}

TEST(UrlOpenerTest, MissingHandlerIsAWarningNotACrash) {
    TempDir dir;
    SpawnUrlOpener opener((dir.path() / "no-such-opener").string());
    DebugCapture log;
    // A program that cannot be started is already known when Open returns, so the caller gets
    // false, and no child is left in the running count.
    EXPECT_FALSE(opener.Open("https://tanglo.example"));
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "no-such-opener"));
    EXPECT_EQ(opener.runningCount(), 0u);
}

}  // namespace
}  // namespace tanglo
