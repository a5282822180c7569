# Compiler and linker settings of the browser build (CRADLEWICK_WEB). The headless runner runs under
# node and reads and writes the machine's files as they are (NODERAWFS), so a run's paths mean the same
# as on the desktop. Programs run at test time through cmake/web-toolchain.cmake's emulator (node).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "CRADLEWICK_WEB needs emscripten's toolchain: -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake (make web)")
endif()
# The game reports failures by exceptions: emscripten catches none unless told to. Native wasm
# exception handling (Chromium, node 18, Safari 15.2 and later), not emscripten's JavaScript one: that
# one sends every call inside a try block out through JavaScript and back, and the world steps each
# component inside one. scripts/web/build-deps builds the libraries the same way (the two don't link).
add_compile_options(-fwasm-exceptions)
# clang 14 warns on every coroutine built on <experimental/coroutine>, the only one its libc++ 13 has
# (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# What runs under node (and not in a page).
set(CRADLEWICK_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
# The suites keep their scratch files in emscripten's in-memory file system: with the machine's files,
# a descriptor made by dup() shares the file with its original and closing one closes both, which breaks
# GoogleTest's capture of stderr.
# Linked at -O1: binaryen's -O3 passes over a test program cost more CPU time (about 35 s for the suites)
# than they save in the run; the code itself is compiled -O3 as the game's.
set(CRADLEWICK_NODE_TEST_LINK_OPTIONS -O1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

# The page's copy of a font, cut down at build time to the glyphs the HUD's atlas takes from it: Dear
# ImGui's default ranges, U+0020-00FF (render/hud/Hud.cpp passes none), so the page draws the same
# letters as the desktop from a fiftieth of the bytes. Hinting and the layout tables go too: ImGui's
# rasteriser (stb_truetype) reads neither. pyftsubset is Debian's fonttools (scripts/web/install-toolchain).
find_program(CRADLEWICK_PYFTSUBSET pyftsubset)
set(CRADLEWICK_WEB_FONT_GLYPHS "U+0020-00FF")
# cradlewick_web_font(<target> <font> <out-var>): <target> makes the cut-down copy, <out-var> is its path.
function(cradlewick_web_font target font out_var)
  if(NOT CRADLEWICK_PYFTSUBSET)
    message(FATAL_ERROR "no pyftsubset for the page's font: run scripts/web/install-toolchain (make web does)")
  endif()
  get_filename_component(name "${font}" NAME)
  set(subset "${CMAKE_CURRENT_BINARY_DIR}/web-font/${name}")
  add_custom_command(OUTPUT "${subset}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/web-font"
    COMMAND "${CRADLEWICK_PYFTSUBSET}" "${font}" --unicodes=${CRADLEWICK_WEB_FONT_GLYPHS} --no-hinting
      --layout-features= --drop-tables+=FFTM "--output-file=${subset}"
    DEPENDS "${font}"
    COMMENT "The page's font: ${name} cut down to ${CRADLEWICK_WEB_FONT_GLYPHS}"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${subset}")
  set(${out_var} "${subset}" PARENT_SCOPE)
endfunction()
