# The browser prefix's SDL2 (cmake/web/sdl2): found through SDL2_DIR, so emscripten's own config,
# which would ask for its port, is never used.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include/SDL2")
endif()
set(SDL2_FOUND TRUE)
