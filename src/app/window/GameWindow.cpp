#include "app/window/GameWindow.h"

#include <cstdlib>
#include <string>

#include "render/Gl.h"

namespace Cradlewick::App {
namespace {

// Whether the current context draws on the CPU (Mesa's llvmpipe, softpipe or swrast, or SwiftShader).
bool SoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name = renderer;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "no WebGL2 (OpenGL ES 3.0) context: ";
#else
constexpr const char* kContextName = "no OpenGL 3.3 core context: ";
#endif

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    // One stream per drag: SDL must not make mouse events of touches nor touches of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asked first: SDL's probing of the other drivers prints its own complaints otherwise.
#ifdef __EMSCRIPTEN__
    const bool displaySet = true;  // the page's canvas
#else
    const bool displaySet = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#endif
    if (settings.needsDisplay && !displaySet) {
        error = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    window->_video = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (settings.needsDisplay && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        error = "no display";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // OpenGL ES 3.0: WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // Multisampled first when asked; a driver without such a frame buffer refuses the window or its
    // context, and then the window is made again without, as it is for a software renderer.
    for (const int samples : {settings.samples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        if (!window->_window) {
            error = SDL_GetError();
            if (samples > 0) continue;
            return nullptr;
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context && (samples == 0 || settings.multisampleSoftware || !SoftwareRenderer())) break;
        if (window->_context) {
            SDL_GL_DeleteContext(window->_context);
            window->_context = nullptr;
        } else {
            error = std::string(kContextName) + SDL_GetError();
        }
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
        if (samples == 0) return nullptr;
    }
    if (!window->_context) return nullptr;
    error.clear();
    SDL_SetWindowMinimumSize(window->_window, 270, 480);
    SDL_GL_MakeCurrent(window->_window, window->_context);
#ifndef __EMSCRIPTEN__
    // Late swaps tear rather than halve the frame rate, where the driver offers it. (The browser paces
    // by its animation frames instead.)
    if (settings.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    window->_renderer = Render::Renderer::Create(error);
    if (!window->_renderer) return nullptr;
    window->_hud = std::make_unique<Render::Hud>(window->_window, window->_context);
    return window;
}

GameWindow::~GameWindow() {
    // Released by hand while the context still exists. Left to the members' own destruction, which
    // follows this body, they would go after the context was deleted.
    _hud.reset();
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Engine::Vec2 GameWindow::WindowPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// On a high-DPI display this can exceed WindowPoints: 540 x 960 points at a scale of 2 are 1080 x
// 1920 pixels, so the two must not be mixed.
Engine::Vec2 GameWindow::DrawablePixels() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string GameWindow::GlDescription() const {
    // glGetString gives null on an error, such as having no current context; "?" then stands in,
    // since a std::string cannot be built from null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
}

int GameWindow::Samples() const {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

void GameWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace Cradlewick::App
