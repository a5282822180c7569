# Toolchain of the browser build: Debian's emscripten, with the environment its tools need.
# cmake -S . -B build/web/release -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake (make web does it).
set(ENV{NODE_PATH} /usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Emscripten's file asks for a node option of its thread support, which today's node refuses; node's
# own fetch clashes with the generated loader.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE FILEPATH "Runs the built programs" FORCE)
# emcc runs node at link time too, and make does not pass on the configure's environment.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
