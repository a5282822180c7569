# Compiler and linker settings of the browser build (CRADLEWICK_WEB). The headless runner runs under
# node and reads and writes the machine's files as they are (NODERAWFS), so a run's paths mean the same
# as on the desktop. Programs run at test time through cmake/web-toolchain.cmake's emulator (node).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "CRADLEWICK_WEB needs emscripten's toolchain: -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake (make web)")
endif()
# The game reports failures by exceptions: emscripten catches none unless told to.
add_compile_options(-fexceptions)
# clang 14 warns on every coroutine built on <experimental/coroutine>, the only one its libc++ 13 has
# (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# What runs under node (and not in a page).
set(CRADLEWICK_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
# The suites keep their scratch files in emscripten's in-memory file system: with the machine's files,
# a descriptor made by dup() shares the file with its original and closing one closes both, which breaks
# GoogleTest's capture of stderr.
set(CRADLEWICK_NODE_TEST_LINK_OPTIONS -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
