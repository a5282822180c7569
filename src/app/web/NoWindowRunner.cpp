// The headless browser build has no window: a run that asks for one is refused as a bad command line.
#include "app/window/WindowRunner.h"

namespace Cradlewick::App {

int RunWindow(const Options&, std::unique_ptr<Game>, std::optional<InputPlayer>, std::ostream&, std::ostream& err) {
    err << "cradlewick: this build runs headless only: add --headless\n";
    return 2;
}

}  // namespace Cradlewick::App
