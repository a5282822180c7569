// The game executable. The window, renderer and headless runner come with the playable level; until
// then it says what there is instead of pretending to start.
#include <cstdio>

int main() {
    std::puts(
        "Cradlewick: the game window is not built yet.\n"
        "What exists so far is the engine layer and the game's model, exercised by the test suite:\n"
        "  make test      build and run every test\n"
        "  make sanitize  the same suite under AddressSanitizer and UndefinedBehaviorSanitizer\n"
        "  make bench     the benchmarks (routines, events, preference store)");
    return 0;
}
