// The whole game headless, as the binary runs it: the start up to the first frame (store, level file,
// its checks and navigation mesh, the scene), a long game, and the peak memory of such a run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"

namespace {

using namespace Cradlewick::App;

std::filesystem::path FreshStore(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("cradlewick-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    return path;
}

int RunGame(std::vector<std::string> arguments, const std::filesystem::path& store) {
    AppEnvironment environment;
    environment.defaults = OptionDefaults{store, DefaultLevelPath()};
    environment.prepareGame = PrepareHospitalGame;
    std::ostringstream out, err;
    arguments.insert(arguments.begin(), "--headless");
    return RunApp(arguments, out, err, environment);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// From nothing to the first frame on a fresh store; the store's file creation included.
void BM_GameStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto store = FreshStore("start.sqlite3");
        if (RunGame({"--frames", "1"}, store) != 0) state.SkipWithError("the game did not run");
    }
}
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);

// The executable beside this one in the build tree (build/<type>/src/app/cradlewick), or empty.
std::filesystem::path GameExecutable() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto game = self.parent_path().parent_path() / "src" / "app" / "cradlewick";
    return !error && std::filesystem::is_regular_file(game, error) ? game : std::filesystem::path();
}

// The same in a process of its own, as a player starts it: the libraries it maps and their relocation
// count too. On the store the run before left (a fresh file's creation syncs the disk several times).
// Goal: 20 ms.
void BM_ExecutableStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path game = GameExecutable();
    if (game.empty()) {
        state.SkipWithError("no game executable beside the benchmarks");
        return;
    }
    const std::string store = FreshStore("executable.sqlite3").string();
    std::vector<std::string> arguments{game.string(), "--headless", "--frames", "1", "--prefs", store};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ExecutableStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A long game at the default step; reports simulated seconds per wall second and the process's peak
// memory (run this benchmark alone for a clean figure: --benchmark_filter=LongGame).
void BM_HeadlessLongGame(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const auto store = FreshStore("long.sqlite3");
        if (RunGame({"--autoplay", "--seconds", std::to_string(state.range(0))}, store) != 0)
            state.SkipWithError("the game did not run");
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_HeadlessLongGame)->Arg(2400)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
