#pragma once
// A headless run asked to stop (Ctrl-C, or a service manager's SIGTERM) ends after the frame in
// progress and closes its session as at its last frame: the store is closed whole and the run's
// outputs (--timeline, --dump-state) are written, where the signal's own action would have lost them.
// A second signal of either kind while the run is ending takes its usual course.
// While one is alive, SIGINT and SIGTERM are caught (unless the run was started with them ignored); it
// puts their earlier actions back when it goes.
namespace Cradlewick::App {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked for the stop, 0 while none did.
    static int Received();
    // "SIGINT" or "SIGTERM".
    static const char* NameOf(int signal);
};

}  // namespace Cradlewick::App
