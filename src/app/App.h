#pragma once
// The game binary as a function: main passes its command line and the standard streams, tests pass
// their own. Returns the exit status: 0 after a run or --help, 2 after a bad command line, input file
// or level (nothing written then: no store opened, no file created), 1 when the store is in use by
// another game (nothing written either), and 1 after a run whose progress the store does not hold (it
// could not be opened for writing, or its last write failed), with one line saying what was not saved.
//
// Order of work: the command line, the output paths (--timeline and --dump-state can be written: their
// folder is there and open to us, and a file already there is one we may write), the input script and
// the level are all checked before the first write, and so is whether another game holds the store;
// then the recording is opened, then the store, then the run (Session), headless or in the window.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Options.h"
#include "app/game/Game.h"
#include "app/game/HospitalGame.h"
#include "app/input/InputPlayer.h"
#include "app/window/WindowRunner.h"

namespace Cradlewick::App {

struct AppEnvironment {
    OptionDefaults defaults;
    // Reads and checks the game of a run (its level file) before anything is written; a bad one ends
    // the start with its message and status 2.
    std::function<PreparedGame(const Options&)> prepareGame = PrepareHospitalGame;
    // Why a script may not click a button called `name` in a run with these options (RefuseHospitalClick
    // for the game); checked with the script, at its line. Empty: every name goes.
    std::function<std::optional<std::string>(std::string_view name, const Options&)> checkClick;
    // Where a long run's progress line goes (TerminalStderr() for the game, null in tests).
    std::ostream* progress = nullptr;
    // Whether --headless may run; when not, it is a bad command line (the page: a headless run there would
    // hold the browser's tab until it ended).
    bool headlessAllowed = true;
    // The window is another program's, which checks the command line, the level and the store itself:
    // a window run is handed to it at once, with no game prepared here (runWindow gets none).
    bool windowElsewhere = false;
    // Runs the checked game in a window and returns the exit status.
    std::function<int(const Options&, std::unique_ptr<Game> game, std::optional<InputPlayer> script,
                      std::ostream& out, std::ostream& err)>
        runWindow = RunWindow;
};

int RunApp(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const AppEnvironment& environment);

}  // namespace Cradlewick::App
