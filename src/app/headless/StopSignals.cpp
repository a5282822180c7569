#include "app/headless/StopSignals.h"

#include <csignal>

namespace Cradlewick::App {
namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction earlierInterrupt {};
struct sigaction earlierTerminate {};

void OnStop(int signal) {
    received = signal;
    // The next one ends the process as it would have without us.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &earlierInterrupt);
    sigaction(SIGTERM, &action, &earlierTerminate);
    // A signal ignored by whoever started the run (nohup, a shell's background job) stays ignored.
    if (earlierInterrupt.sa_handler == SIG_IGN) sigaction(SIGINT, &earlierInterrupt, nullptr);
    if (earlierTerminate.sa_handler == SIG_IGN) sigaction(SIGTERM, &earlierTerminate, nullptr);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &earlierInterrupt, nullptr);
    sigaction(SIGTERM, &earlierTerminate, nullptr);
}

int StopSignals::Received() { return received; }

const char* StopSignals::NameOf(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

}  // namespace Cradlewick::App
