#pragma once
// Runs a body in a child process under a user whom file permissions bind: as root (where permission bits
// stop nothing) the child becomes the user nobody; otherwise it stays the current user. Files the test
// gives that user (GiveToUser) then behave for the child as they would for a player.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine::Testing {

class Unprivileged {
public:
    static constexpr uid_t Nobody = 65534;

    static bool IsRoot() { return geteuid() == 0; }
    static uid_t User() { return IsRoot() ? Nobody : getuid(); }
    static gid_t Group() { return IsRoot() ? Nobody : getgid(); }

    // Makes `path` the child user's, with `mode`.
    static void GiveToUser(const std::filesystem::path& path, mode_t mode) {
        if (IsRoot() && chown(path.c_str(), User(), Group()) != 0) std::abort();
        chmod(path.c_str(), mode);
    }

    // What the body returned, or nothing when the child could not become that user.
    static std::optional<std::string> Run(const std::function<std::string()>& body) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return std::nullopt;
        const pid_t child = fork();
        if (child < 0) return std::nullopt;
        if (child == 0) {
            close(pipeFds[0]);
            if (IsRoot() && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(77);
            const std::string report = body();
            for (std::size_t written = 0; written < report.size();) {
                const ssize_t n = write(pipeFds[1], report.data() + written, report.size() - written);
                if (n <= 0) _exit(1);
                written += static_cast<std::size_t>(n);
            }
            _exit(0);
        }
        close(pipeFds[1]);
        std::string report;
        char buffer[512];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed (status " + std::to_string(status) + ")";
        return report;
    }
};

}  // namespace Engine::Testing
