# Compiler and linker settings of the browser build (CRADLEWICK_WEB). The headless runner and the test
# suites run under node and read and write the machine's files as they are (NODERAWFS), so a run's
# paths mean the same as on the desktop.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "CRADLEWICK_WEB needs emscripten's toolchain: configure with the web preset or make web")
endif()
# The game reports failures by exceptions: emscripten catches none unless told to.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# What runs under node (and not in a page).
set(CRADLEWICK_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
# Debian's emscripten reaches its node modules only through NODE_PATH; node's fetch clashes with the
# generated loader, hence --no-experimental-fetch.
set(CRADLEWICK_NODE node --no-experimental-fetch)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CRADLEWICK_NODE})
