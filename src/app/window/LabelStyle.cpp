#include "app/window/LabelStyle.h"

namespace Cradlewick::App {

void ApplyStyle(Engine::TextStyle style, Render::HudLabel& label) {
    using Engine::TextStyle;
    using Look = Render::HudLabel::Look;
    const float alpha = label.color.a;
    switch (style) {
        case TextStyle::Plain:
            label.look = Look::Outlined;
            label.size = 24.0f;
            label.color = {1.0f, 1.0f, 1.0f, alpha};
            return;
        case TextStyle::Large:
            label.look = Look::Outlined;
            label.size = 44.0f;
            label.color = {1.0f, 1.0f, 1.0f, alpha};
            return;
        case TextStyle::Count:
            label.look = Look::Outlined;
            label.size = 26.0f;
            label.color = {1.0f, 1.0f, 1.0f, alpha};
            return;
        case TextStyle::Badge:
            label.look = Look::Pill;
            label.size = 24.0f;
            label.color = {0.93f, 0.36f, 0.24f, alpha};
            return;
    }
    ApplyStyle(TextStyle::Plain, label);  // not a style (a cast from a number): drawn plain
}

}  // namespace Cradlewick::App
