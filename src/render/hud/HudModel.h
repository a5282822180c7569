#pragma once
// What the HUD shows besides the joystick: text labels anchored to a world point (capacities over a
// pile, costs over a buy zone, "MAX") or to the screen (the balance). The game side fills them; the HUD
// asks once per frame, projects world anchors through the frame's camera and draws.
//
// Sizes are pixels on a 540 px wide screen (the HUD scales them to the window; never drawn under 18).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Shape.h"

namespace Cradlewick::Render {

// A small drawn picture of what a buy zone buys, beside its price.
enum class HudIcon { None, Bed, Conveyor, Crib, Wing };

struct HudLabel {
    enum class Anchor {
        World,   // `world` is projected; a point behind the camera is not drawn
        Screen,  // `screen` is a fraction of the screen: (0, 0) bottom left, (1, 1) top right
    };
    enum class Look {
        Outlined,  // bold text with a soft dark outline, straight on the world
        Pill,      // on a rounded white pill, with a money note before the text when `note` is set
    };

    Anchor anchor = Anchor::World;
    Engine::Vec3 world{0.0f};
    Engine::Vec2 screen{0.5f, 0.5f};
    std::string text;  // short texts ("3/10", "MAX", "1250") stay within the string's own buffer
    float size = 24.0f;
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Look look = Look::Outlined;
    bool note = false;
    float scale = 1.0f;  // a punch makes it briefly larger
    // 0 to 1: a timer ring filled this far is drawn at the anchor (the text, if any, in its middle);
    // below 0: no ring.
    float fill = -1.0f;
    HudIcon icon = HudIcon::None;  // drawn before the text
    // A world label drawn larger when near and smaller when far (HudLayout::DistanceScale), so that a
    // far row of them reads as a row and makes room for its neighbours.
    bool byDistance = false;
};

// The player's guidance on the HUD: where the tutorial wants the player to go (a pointer at the screen's
// edge shows the way while that point is off-screen), and the "drag to move" hint over the joystick.
struct HudGuide {
    std::optional<Engine::Vec3> target;
    bool dragHint = false;
    float time = 0.0f;  // game seconds, for the hint's and the pointer's bobbing
};

// A bottom sheet of rows with a button each, and a close button (the shop). The model fills it; the HUD
// draws it and reports presses by id.
struct HudSheetRow {
    std::string name;
    std::string price;  // on the button: the price, or "Max"
    int level = 0;      // pips filled of `levels` (0 levels: no pips)
    int levels = 0;
    bool enabled = false;  // the button takes presses (dimmed when not)
    int id = 0;
    Engine::Color icon{0.5f, 0.7f, 0.9f, 1.0f};
};

struct HudSheet {
    std::string title;
    std::vector<HudSheetRow> rows;
    int closeId = 0;
};

// A button of its own on the screen (the debug panel's): drawn in a column at the top left.
struct HudButton {
    std::string text;
    int id = 0;
};

class HudModel {
public:
    virtual ~HudModel() = default;
    // Appends this frame's labels to `labels` (which the HUD has emptied, keeping its capacity). Called on
    // the main thread after the frame's camera evaluation, before drawing.
    virtual void CollectLabels(std::vector<HudLabel>& labels) = 0;
    // The sheet shown over the world this frame, or null (then the joystick may show). Valid until the
    // next call. Called after CollectLabels.
    virtual const HudSheet* Sheet() { return nullptr; }
    // Appends this frame's free-standing buttons (which the HUD has emptied). Called after Sheet.
    virtual void CollectButtons(std::vector<HudButton>& buttons) { (void)buttons; }
    // This frame's guidance. Called after CollectButtons.
    virtual HudGuide Guide() { return {}; }
    // A button (a sheet row's, the sheet's close button or a free-standing one) was pressed; called while the HUD
    // draws, on the main thread.
    virtual void Press(int id) { (void)id; }
};

}  // namespace Cradlewick::Render
