/*
 * Locates the installed web page, prints its path and, when asked, has xdg-open show it. The path
 * is printed and flushed before the browser is tried, so it stands even when opening fails. A
 * missing page ends the command with nothing on out.
 */
#include "app/web_command.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "app/command.hpp"
#include "io/file_error.hpp"
#include "store/presets.hpp"

namespace selva {

namespace {

// The browser's own program, told to open the page; whether it said it did.
bool openWithBrowser(const std::filesystem::path& page, std::FILE* err) {
    // argv needs writable characters, so both words are kept in local strings. They reach the
    // program without a shell, and spaces in the path need no quoting.
    std::string opener = "xdg-open";
    std::string file = page.string();
    char* argv[] = {opener.data(), file.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns its error number, so the message is made from that and not from errno.
    if (const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ);
        error != 0) {
        tell(err, "cannot run xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal handled during the wait ends waitpid with EINTR; trying again keeps the child from
    // being left unreaped and its status unread.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited < 0) {
        tell(err, "cannot wait for xdg-open: " + std::string(std::strerror(errno)));
        return false;
    }
    // The exit code has a meaning only after a normal exit, so WIFEXITED is asked first; a child
    // killed by a signal counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        tell(err, "xdg-open could not open " + file);
        return false;
    }
    return true;
}

}  // namespace

void addWebCommand(CLI::App& app, int& status) {
    CLI::App& web = *app.add_subcommand(
        "web", "Print where the web page selvagorium.html is, which runs the program in a browser");
    const auto open = std::make_shared<bool>(false);
    web.add_flag("--open", *open, "Open the page in the desktop's web browser (xdg-open)");
    runs(web, status, [open] { return showWebPage(installedWebPage(), *open, stdout, stderr); });
}

std::filesystem::path installedWebPage() {
    // The web directory is a sibling of the preset directory, so the page is found wherever the
    // presets are.
    return installedPresetDirectory().parent_path() / "web" / "selvagorium.html";
}

int showWebPage(const std::filesystem::path& page, bool open, std::FILE* out, std::FILE* err) {
    std::error_code error;
    // With an error_code the test does not throw: a path that cannot be looked at is told as not
    // installed.
    if (!std::filesystem::is_regular_file(page, error)) {
        tell(err, page.string() +
                      ": the web page is not installed (cmake --preset web && cmake --build "
                      "--preset web builds it, and cmake --install then installs it)");
        return 1;
    }
    std::fprintf(out, "%s\n", page.c_str());
    // fprintf may only have filled the buffer; the flush is where a full disk shows up.
    if (std::fflush(out) != 0) {
        throw FileError("standard output", errno);
    }
    return open && !openWithBrowser(page, err) ? 1 : 0;
}

}  // namespace selva
