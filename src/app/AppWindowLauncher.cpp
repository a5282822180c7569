/*
 * Hands a window run to a second executable by replacing this process. KeepCommandLine has to be
 * called before RunWindow, which passes the kept arguments on and ignores its own parsed ones.
 */
#include "app/AppWindowLauncher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/window/WindowRunner.h"

namespace Cradlewick::App {
namespace {

int keptArgc = 0;
char** keptArgv = nullptr;

// Beside this executable (in the build tree and where the game is installed alike).
std::filesystem::path WindowProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the folder comes from argv[0] instead.
    return (error ? std::filesystem::path(keptArgc > 0 ? keptArgv[0] : "") : self).parent_path() / "cradlewick-window";
}

}  // namespace

void KeepCommandLine(int argc, char** argv) {
    keptArgc = argc;
    keptArgv = argv;
}

int RunWindow(const Options&, std::unique_ptr<Game>, std::optional<InputPlayer>, std::ostream& out,
              std::ostream& err) {
    const std::filesystem::path program = WindowProgram();
    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    // Starts at 1 because slot 0 already holds the new program's path; execv needs the closing
    // null.
    for (int i = 1; i < keptArgc; ++i) arguments.push_back(keptArgv[i]);
    arguments.push_back(nullptr);
    // A successful execv discards this process's memory, and with it any text still buffered.
    out.flush();
    err.flush();
    std::fflush(nullptr);
    execv(program.c_str(), arguments.data());
    // Reached only when execv failed, as it does not return otherwise.
    err << "cradlewick: cannot start the window: " << program.string() << ": " << std::strerror(errno)
        << " (run with --headless to play without one)\n";
    return 1;
}

}  // namespace Cradlewick::App
