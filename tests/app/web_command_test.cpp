#include "app/web_command.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "app/command_fixture.hpp"

namespace selva {
namespace {

// A page, and an xdg-open of the test's own first on PATH: it notes what it was asked to open
// and exits with the status given.
struct WebPage : CommandFixture {
    std::string page = file("selvagorium.html");
    std::string path = std::getenv("PATH");

    WebPage() { write(page, "<!doctype html>"); }
    ~WebPage() override { setenv("PATH", path.c_str(), 1); }

    void opener(int status) {
        write(file("xdg-open"), "#!/bin/sh\necho \"$@\" >\"" + file("opened") + "\"\nexit " +
                                    std::to_string(status) + "\n");
        chmod(file("xdg-open").c_str(), 0755);
        setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    }
    int show(const std::string& at, bool open) {
        return capture([&](std::FILE* o, std::FILE* e) { return showWebPage(at, open, o, e); });
    }
};

TEST_F(WebPage, SaysWhereThePageIsAndOpensItWhenAsked) {
    opener(0);
    EXPECT_EQ(show(page, false), 0);
    EXPECT_EQ(out, page + "\n");
    EXPECT_EQ(err, "");
    EXPECT_FALSE(std::filesystem::exists(file("opened")));

    EXPECT_EQ(show(page, true), 0);
    EXPECT_EQ(out, page + "\n");
    EXPECT_EQ(read(file("opened")), page + "\n");
}

TEST_F(WebPage, AMissingPageOrABrowserThatFailsIsTold) {
    opener(3);
    EXPECT_EQ(show(file("none.html"), true), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(file("none.html") + ": the web page is not installed"), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(file("opened")));

    EXPECT_EQ(show(page, true), 1);
    EXPECT_EQ(err, "selvagorium: xdg-open could not open " + page + "\n");
}

// With SIGCHLD ignored, the child is reaped unseen and waitpid has no status to give.
TEST_F(WebPage, ABrowserWhoseEndIsNotSeenIsNoSuccess) {
    opener(3);
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &previous);
    const int status = show(page, true);
    sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "selvagorium: cannot wait for xdg-open: No child processes\n");
}

}  // namespace
}  // namespace selva
