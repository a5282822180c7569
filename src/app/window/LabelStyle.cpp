/*
 * Maps a text style to the look, size and colour of a HUD label through one switch, and writes
 * these three into the label.
 */
#include "app/window/LabelStyle.h"

namespace Cradlewick::App {
namespace {

using Engine::TextStyle;
using Look = Render::HudLabel::Look;

struct Styled {
    Look look;
    float size;
    glm::vec3 color;
};

constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};

Styled StyleOf(TextStyle style) {
    switch (style) {
        case TextStyle::Plain: return {Look::Outlined, 24.0f, kWhite};
        case TextStyle::Large: return {Look::Outlined, 44.0f, kWhite};
        case TextStyle::Count: return {Look::Outlined, 26.0f, kWhite};
        case TextStyle::Badge: return {Look::Pill, 24.0f, {0.93f, 0.36f, 0.24f}};
    }
    // The recursion ends after one step, since Plain has its own case.
    return StyleOf(TextStyle::Plain);  // not a style (a cast from a number): drawn plain
}

}  // namespace

void ApplyStyle(TextStyle style, Render::HudLabel& label) {
    const Styled styled = StyleOf(style);
    label.look = styled.look;
    label.size = styled.size;
    // The alpha is read from the old colour before the assignment replaces it.
    label.color = Engine::Color{styled.color, label.color.a};
}

}  // namespace Cradlewick::App
