#pragma once
// What the HUD shows besides the joystick: text labels anchored to a world point (capacities over a
// pile, costs over a buy zone, "MAX") or to the screen (the balance). The game side fills them; the HUD
// asks once per frame, projects world anchors through the frame's camera and draws.
//
// Sizes are pixels on a 540 px wide screen (the HUD scales them to the window; never drawn under 18).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Shape.h"

namespace Cradlewick::Render {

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
};

class HudModel {
public:
    virtual ~HudModel() = default;
    // Appends this frame's labels to `labels` (which the HUD has emptied, keeping its capacity). Called on
    // the main thread after the frame's camera evaluation, before drawing.
    virtual void CollectLabels(std::vector<HudLabel>& labels) = 0;
};

}  // namespace Cradlewick::Render
