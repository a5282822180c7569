#pragma once
// The game's executable maps no window, GL or sound library, so that a headless run starts at once; a run
// in the window is handed to cradlewick-window beside it, with the same command line (its RunWindow,
// defined here, replaces this process by that one once RunApp has checked the command line).
namespace Cradlewick::App {

// The command line to hand on, as main received it; kept by reference (main's argv lives until exit).
void KeepCommandLine(int argc, char** argv);

}  // namespace Cradlewick::App
