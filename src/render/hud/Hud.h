#pragma once
// Hud: the overlay drawn with Dear ImGui over the world: the on-screen joystick where the thumb is (a
// ring and a knob, hidden while released or while a sheet is shown), the labels of a HudModel (text,
// pills, timer rings), its bottom sheet (the shop) and its free-standing buttons, whose presses go back
// to the model, and its guidance (an arrow at the screen's edge toward the tutorial's target while that
// is off-screen, a hand saying "drag to move" over the joystick). World labels are drawn first, under
// everything else; a world text label that would overlap one drawn before it is left out; screen labels
// are kept inside the window.
//
// One Hud per window, owning ImGui's context and its SDL2 + OpenGL 3 backends: create it after the
// window's GL context is current, destroy it before the context. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "render/CameraView.h"
#include "render/hud/HudLayout.h"
#include "render/hud/HudModel.h"

struct ImFont;

namespace Engine {
class Joystick;
}

namespace Cradlewick::Render {

class Hud {
public:
    Hud(SDL_Window* window, SDL_GLContext context);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Hands an event to ImGui; true when ImGui keeps it (a press on one of its windows), so the game
    // should not see it.
    bool ProcessEvent(const SDL_Event& event);

    struct Frame {
        const CameraView* view = nullptr;       // null: world labels are skipped
        const Engine::Joystick* joystick = nullptr;
        HudModel* model = nullptr;
        HudLayout layout;
    };
    // Draws the overlay into the bound framebuffer (after the world). Returns ImGui's draw calls.
    int Draw(const Frame& frame);

    // Where the last Draw put things, in window points: for checking that they fit the window.
    struct Placed {
        std::vector<HudBox> screenLabels;  // in the model's order
        int worldLabels = 0;               // drawn
        int worldLabelsLeftOut = 0;        // for overlapping one drawn before
        std::vector<std::string> worldTexts;  // the world texts drawn, in the order drawn
        std::optional<HudBox> sheet, sheetTitle, sheetClose;
        std::vector<HudBox> buttons;  // the free-standing ones, in the model's order
        std::optional<EdgePointer> edgePointer;
        std::optional<HudBox> dragHint;
    };
    const Placed& LastPlaced() const { return _placed; }

private:
    void DrawJoystick(const Engine::Joystick& joystick, const HudLayout& layout);
    // Whether a press at `point` (window points) lands on the sheet or a button drawn last frame: ImGui
    // may not know yet when no motion came before the press (a tap).
    bool OverControls(const Engine::Vec2& point) const;
    // The box `label` takes when drawn at `point` (its centre) at `scale` (HudLayout::LabelScale).
    HudBox LabelBox(const HudLabel& label, const Engine::Vec2& point, const HudLayout& layout, float scale) const;
    void DrawLabel(const HudLabel& label, const Engine::Vec2& point, const HudLayout& layout, float scale);
    void DrawGuide(const HudGuide& guide, const Frame& frame, bool sheetShown);
    void DrawSheet(const HudSheet& sheet, HudModel& model, const HudLayout& layout);
    void DrawButtons(HudModel& model, const HudLayout& layout);

    ImFont* _font = nullptr;
    std::vector<HudLabel> _labels;
    std::vector<HudButton> _buttons;
    std::vector<HudBox> _drawnWorldLabels;
    Placed _placed;
    std::optional<Engine::Vec2> _pointer;  // window points of the last mouse event
    // The finger that went down on the sheet or a button, until ImGui has seen it go up.
    struct Touch {
        SDL_FingerID finger = 0;
        Engine::Vec2 at{0.0f};  // window points
        bool down = false;
        bool pressed = false;  // went down since the last frame
    };
    std::optional<Touch> _touch;
};

}  // namespace Cradlewick::Render
