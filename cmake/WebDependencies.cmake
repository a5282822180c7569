# The browser build's libraries: all from one prefix that scripts/web/build-deps fills from Debian's
# sources (CRADLEWICK_WEB_PREFIX, default build/web/prefix). Nothing is looked for on the machine, so
# /usr/include never reaches the wasm compiler. No curl, no threads, no HTTP server for the tests.
set(CRADLEWICK_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web/prefix" CACHE PATH "The browser build's libraries")
if(NOT EXISTS "${CRADLEWICK_WEB_PREFIX}/lib/libbox2d.a")
  message(FATAL_ERROR "no browser libraries in ${CRADLEWICK_WEB_PREFIX}: run scripts/web/build-deps (make web does)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${CRADLEWICK_WEB_PREFIX}")
set(web_include "${CRADLEWICK_WEB_PREFIX}/include")
set(web_lib "${CRADLEWICK_WEB_PREFIX}/lib")

# cradlewick_web_library(<target> [<archive>]): an imported target on the prefix; header-only without one.
function(cradlewick_web_library target)
  if(ARGC GREATER 1)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${ARGV1}")
  else()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()

cradlewick_web_library(nlohmann_json::nlohmann_json)
cradlewick_web_library(glm::glm)
cradlewick_web_library(CLI11::CLI11)
cradlewick_web_library(box2d::box2d libbox2d.a)
cradlewick_web_library(SQLite::SQLite3 libsqlite3.a)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  cradlewick_web_library(recast::${lib} lib${lib}.a)
  set_property(TARGET recast::${lib} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/recastnavigation")
endforeach()
cradlewick_web_library(GTest::gtest libgtest.a)
cradlewick_web_library(GTest::gtest_main libgtest_main.a)
cradlewick_web_library(GTest::gmock libgmock.a)
set_property(TARGET GTest::gtest_main APPEND PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)
set_property(TARGET GTest::gmock APPEND PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)

# Emscripten's own SDL2 config would ask for its port: ours is found by its folder.
set(SDL2_DIR "${web_lib}/cmake/SDL2" CACHE PATH "The browser build's SDL2")
find_package(SDL2 REQUIRED CONFIG)

# The window's other libraries under the desktop's target names: Dear ImGui with its OpenGL ES 3.0
# backend, stb's PNG writer compiled here (Debian's libstb is the desktop's), and emscripten's GL
# (WebGL2) in place of GLVND.
cradlewick_web_library(PkgConfig::IMGUI libimgui.a)
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}/imgui"
  INTERFACE_COMPILE_DEFINITIONS IMGUI_IMPL_OPENGL_ES3)
set_property(TARGET PkgConfig::IMGUI APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set(web_stb_source "${CMAKE_BINARY_DIR}/web-stb/stb_image_write.c")
file(WRITE "${web_stb_source}.in" "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
configure_file("${web_stb_source}.in" "${web_stb_source}" COPYONLY)
add_library(cradlewick_web_stb STATIC "${web_stb_source}")
target_include_directories(cradlewick_web_stb SYSTEM PUBLIC "${web_include}/stb")
add_library(PkgConfig::STB ALIAS cradlewick_web_stb)
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
set_property(TARGET OpenGL::GL PROPERTY INTERFACE_LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
