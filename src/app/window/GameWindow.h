#pragma once
// GameWindow: the SDL2 window with its OpenGL 3.3 core context (ES 3.0, WebGL2, in the browser), the
// renderer and the HUD, in the order they must be made and unmade. Portrait 540 x 960 points by
// default, resizable, high-DPI aware.
//
// Open returns null and says why in `error` when there is no display or no GL 3.3 context can be made
// (SDL's message). SDL's video subsystem lives as long as the window; one window at a time. Main thread.
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Math.h"
#include "render/Renderer.h"
#include "render/hud/Hud.h"

namespace Cradlewick::App {

struct WindowSettings {
    int width = 540;   // points
    int height = 960;
    bool vsync = true;
    bool visible = true;
    // A window someone plays in: SDL's offscreen and dummy drivers, which SDL falls back to without a
    // display, count as no display unless SDL_VIDEODRIVER asked for them.
    bool needsDisplay = true;
    // Multisampling of the frame (0: none). Asked of the driver; a driver that offers none gets a window
    // without it rather than none. A software renderer (llvmpipe and the like) gets none unless
    // `multisampleSoftware`: there 4x halves the frame rate (the render benchmark shows it), while a
    // GPU's costs little.
    int samples = 4;
    bool multisampleSoftware = false;
    std::string title = "Cradlewick";
};

class GameWindow {
public:
    static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    Render::Renderer& Renderer() { return *_renderer; }
    Render::Hud& Hud() { return *_hud; }
    Engine::Vec2 WindowPoints() const;
    Engine::Vec2 DrawablePixels() const;
    // What the driver says it is ("4.5 (Core Profile) Mesa ... llvmpipe").
    std::string GlDescription() const;
    // The samples per pixel the window's frame has (0 or 1: no multisampling).
    int Samples() const;
    void Swap();

private:
    GameWindow() = default;

    bool _video = false;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<Render::Renderer> _renderer;
    std::unique_ptr<Render::Hud> _hud;
};

}  // namespace Cradlewick::App
