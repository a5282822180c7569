// The game executable: the command line decides between the window and a headless run (App.h).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#ifdef CRADLEWICK_WINDOW_LAUNCHER
#include "app/AppWindowLauncher.h"
#endif
#include "app/cli/Product.h"
#include "app/game/HospitalButtons.h"
#include "app/game/HospitalGame.h"
#include "app/headless/ProgressLine.h"
#include "app/window/WindowRunner.h"

int main(int argc, char** argv) {
    using namespace Cradlewick::App;
    // For the whole process: the engine also logs while the statics go at exit.
    Engine::SetLogHook(LogAsTheGame);
#ifdef CRADLEWICK_WINDOW_LAUNCHER
    KeepCommandLine(argc, argv);
#endif
    Engine::Analytics::SetSettingsSources(AnalyticsSettingsSources());
    try {
        AppEnvironment environment;
        environment.defaults = SystemOptionDefaults();
        environment.prepareGame = PrepareHospitalGame;
        environment.checkClick = RefuseHospitalClick;
        environment.progress = TerminalStderr();
        environment.runWindow = RunWindow;
#ifdef CRADLEWICK_PAGE
        environment.headlessAllowed = false;
#endif
#ifdef CRADLEWICK_WINDOW_LAUNCHER
        environment.windowElsewhere = true;
#endif
        return RunApp(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, environment);
    } catch (const std::exception& error) {
        std::cerr << "cradlewick: stopped by an error: " << error.what() << '\n';
        return 1;
    }
}
