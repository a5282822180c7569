#include "render/hud/Hud.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/input/Joystick.h"
#include "render/Gl.h"
#include "render/hud/HudFill.h"
#include "render/hud/HudIcons.h"

namespace Cradlewick::Render {

namespace {

// The drag hint's centre over the window's bottom, reference pixels.
constexpr float kHintHeight = 220.0f;

// A world text at least this opaque is shown in full and keeps its room against one fading in or out.
constexpr float kShownInFull = 0.999f;

// Fonts tried in order; ImGui's own small font is the last resort.
constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};
constexpr float kAtlasPixels = 48.0f;  // rasterised once this large; labels scale it down

// `alpha` multiplies the colour's own alpha; ImGui clamps each channel to 0..1 before packing it
// into a byte.
ImU32 ToImColor(const Engine::Color& color, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a * alpha));
}

ImVec2 ToIm(const Engine::Vec2& point) { return ImVec2(point.x, point.y); }

// Bold text with a soft dark outline, readable on any floor.
void DrawOutlined(ImDrawList* draw, ImFont* font, float size, ImVec2 at, const Engine::Color& color, const char* begin,
                  const char* end) {
    const float outline = std::max(1.0f, size * 0.06f);
    const ImU32 shade = IM_COL32(30, 45, 70, static_cast<int>(150 * color.a));
    for (int i = 0; i < 8; ++i) {
        const float angle = 0.785398f * static_cast<float>(i);
        draw->AddText(font, size, ImVec2(at.x + outline * std::cos(angle), at.y + outline * std::sin(angle)), shade,
                      begin, end);
    }
    draw->AddText(font, size, at, ToImColor(color), begin, end);
}

}  // namespace

Hud::Hud(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is worth a file
    io.LogFilename = nullptr;
    ImGui::StyleColorsLight();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(kImGuiGlslVersion);

    int windowWidth = 0, drawableWidth = 0, height = 0;
    SDL_GetWindowSize(window, &windowWidth, &height);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &height);
    const float density = windowWidth > 0 ? std::max(1.0f, static_cast<float>(drawableWidth) / windowWidth) : 1.0f;
    std::error_code error;
    for (const char* path : kFonts) {
        if (!std::filesystem::is_regular_file(path, error)) continue;
        _font = io.Fonts->AddFontFromFileTTF(path, kAtlasPixels * density);
        if (_font) break;
    }
    if (!_font) _font = io.Fonts->AddFontDefault();
    io.FontGlobalScale = 1.0f / density;
}

// Backends go before the context because their state hangs on it; the OpenGL one also deletes GL
// objects, so the GL context must still be current.
Hud::~Hud() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Hud::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION) _pointer = Engine::Vec2{event.motion.x, event.motion.y};
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        _pointer = Engine::Vec2{event.button.x, event.button.y};
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: return io.WantCaptureMouse || OverControls(*_pointer);
        // A tap lands before ImGui has seen a pointer over its controls: the last frame's boxes decide.
        case SDL_FINGERDOWN: {
            const Engine::Vec2 at{event.tfinger.x * io.DisplaySize.x, event.tfinger.y * io.DisplaySize.y};
            const bool over = OverControls(at);
            // SDL makes no mouse of a finger (GameWindow), so the HUD plays the finger on its controls to
            // ImGui as the left button.
            if (over && !_touch) _touch = Touch{event.tfinger.fingerId, at, true, true};
            return io.WantCaptureMouse || over;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool ours = _touch && _touch->finger == event.tfinger.fingerId;
            if (ours) {
                _touch->at = Engine::Vec2{event.tfinger.x * io.DisplaySize.x, event.tfinger.y * io.DisplaySize.y};
                if (event.type == SDL_FINGERUP) _touch->down = false;
            }
            return io.WantCaptureMouse || ours;
        }
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return io.WantCaptureKeyboard;
        default: return false;
    }
}

bool Hud::OverControls(const Engine::Vec2& point) const {
    const HudBox at{point, point + Engine::Vec2{1.0f}};
    if (_placed.sheet && _placed.sheet->Overlaps(at)) return true;
    for (const HudBox& button : _placed.buttons)
        if (button.Overlaps(at)) return true;
    return false;
}

int Hud::Draw(const Frame& frame) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend reads the pointer only from a window SDL says has the mouse's focus, which a window
    // without one (offscreen, some browsers) never has: there the events' own position stands in.
    ImGuiIO& io = ImGui::GetIO();
    if (!ImGui::IsMousePosValid(&io.MousePos) && _pointer) io.MousePos = ImVec2(_pointer->x, _pointer->y);
    // A finger on the controls: held while it is down (at least one frame, so a quick tap still presses),
    // then one frame up where it left, which makes the click.
    if (_touch) {
        io.MousePos = ImVec2(_touch->at.x, _touch->at.y);
        io.MouseDown[0] = _touch->down || _touch->pressed;
        _touch->pressed = false;
        if (!io.MouseDown[0]) _touch.reset();
    }
    ImGui::NewFrame();

    _placed = Placed{};
    _labels.clear();
    _drawnWorldLabels.clear();
    if (frame.model) frame.model->CollectLabels(_labels);
    // The screen's labels (the balance) claim their room first: a world text under one is left out
    // rather than showing half a number beside it.
    static const CameraView none;
    std::vector<const HudLabel*> screenLabels;  // beside their boxes in _placed.screenLabels
    for (const HudLabel& label : _labels) {
        if (label.anchor != HudLabel::Anchor::Screen) continue;
        const auto point = frame.layout.LabelPoint(label, none);
        if (!point) continue;
        screenLabels.push_back(&label);
        _placed.screenLabels.push_back(frame.layout.KeptInside(LabelBox(label, *point, frame.layout, label.scale)));
    }
    _drawnWorldLabels = _placed.screenLabels;
    // The world's labels first, so that the balance and the controls lie over them. Rings stay where
    // their zone is; texts make room for each other, those shown in full first, so that one fading in
    // or out never hides one that is there.
    if (frame.view)
        for (const bool fading : {false, true})
            for (const HudLabel& label : _labels) {
                if (label.anchor != HudLabel::Anchor::World) continue;
                const bool ring = label.fill >= 0.0f;
                if (fading != (!ring && label.color.a < kShownInFull)) continue;
                const auto point = frame.layout.LabelPoint(label, *frame.view);
                if (!point) continue;
                const float scale = frame.layout.LabelScale(label, *frame.view);
                if (!ring && !MakeRoom(LabelBox(label, *point, frame.layout, scale), _drawnWorldLabels)) {
                    ++_placed.worldLabelsLeftOut;
                    continue;
                }
                DrawLabel(label, *point, frame.layout, scale);
                ++_placed.worldLabels;
                if (!ring) _placed.worldTexts.push_back(label.text);
            }
    for (std::size_t i = 0; i < screenLabels.size(); ++i) {
        const HudBox& box = _placed.screenLabels[i];
        DrawLabel(*screenLabels[i], (box.min + box.max) * 0.5f, frame.layout, screenLabels[i]->scale);
    }
    const HudSheet* sheet = frame.model ? frame.model->Sheet() : nullptr;
    if (sheet) DrawSheet(*sheet, *frame.model, frame.layout);
    // The stick is not there while a sheet covers the controls.
    else if (frame.joystick) DrawJoystick(*frame.joystick, frame.layout);
    if (frame.model) DrawButtons(*frame.model, frame.layout);
    if (frame.model) DrawGuide(frame.model->Guide(), frame, sheet != nullptr);

    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    int calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) calls += data->CmdLists[i]->CmdBuffer.Size;
    return calls;
}

void Hud::DrawJoystick(const Engine::Joystick& joystick, const HudLayout& layout) {
    // A switched-off stick (its canvas, while a panel is open) is not drawn.
    if (!joystick.IsHeld() || !joystick.IsActiveAndEnabled()) return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImVec2 centre = ToIm(layout.PixelsToPoints(joystick._position));
    const float radius = joystick._radius / layout.PixelsPerPoint();
    const Engine::Vec2 knobPixels = joystick._position + joystick.Direction() * joystick._radius;
    const ImVec2 knob = ToIm(layout.PixelsToPoints(knobPixels));
    FillCircle(draw, centre, radius, IM_COL32(255, 255, 255, 70), 48);
    draw->AddCircle(centre, radius, IM_COL32(255, 255, 255, 200), 48, 4.0f * layout.UiScale() / layout.PixelsPerPoint());
    const float knobRadius = radius * 0.42f;
    FillCircle(draw, ImVec2(knob.x, knob.y + knobRadius * 0.12f), knobRadius, IM_COL32(40, 60, 90, 60), 40);
    FillCircle(draw, knob, knobRadius, IM_COL32(255, 255, 255, 235), 40);
    draw->AddCircle(knob, knobRadius, IM_COL32(120, 170, 220, 255), 40, 3.0f * layout.UiScale() / layout.PixelsPerPoint());
}

// A bottom sheet: a title, rows of an icon, a name, level pips and a price button, and a round close
// button at the top right. Sizes are reference pixels of the 540 x 960 screen (HudLayout::PlaceSheet
// shrinks them where the rows would pass its height cap); every button is at least 48 x 48 of them.
void Hud::DrawSheet(const HudSheet& sheet, HudModel& model, const HudLayout& layout) {
    const SheetPlacement placed = layout.PlaceSheet(sheet.rows.size());
    const float k = placed.k;  // points per reference pixel
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float rowHeight = placed.rowHeight, pad = placed.pad, titleHeight = placed.titleHeight;
    const float height = display.y - placed.top;
    _placed.sheet = HudBox{{0.0f, placed.top}, {display.x, display.y}};
    _placed.sheetTitle = placed.title;
    _placed.sheetClose = placed.close;
    ImGui::SetNextWindowPos(ImVec2(0.0f, placed.top));
    ImGui::SetNextWindowSize(ImVec2(display.x, height + 30.0f * k));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 28.0f * k);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(pad, pad));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 18.0f * k);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(252, 252, 255, 250));
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(88, 178, 104, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(102, 196, 118, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(70, 150, 86, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(45, 55, 75, 255));
    ImGui::PushFont(_font);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                                        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##sheet", nullptr, kFlags);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetWindowPos();
    const float fontScale = 1.0f / ImGui::GetIO().FontGlobalScale;
    const auto text = [&](float pixels) { return std::max(pixels, HudLayout::kMinTextPixels) * k * fontScale; };

    ImGui::SetWindowFontScale(text(34.0f) / _font->FontSize);
    ImGui::SetCursorPos(ImVec2(pad, pad + 8.0f * k));
    ImGui::TextUnformatted(sheet.title.c_str());
    const float close = placed.close.max.x - placed.close.min.x;
    ImGui::SetCursorPos(ImVec2(placed.close.min.x, placed.close.min.y - placed.top));
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(232, 236, 244, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(220, 226, 238, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(205, 212, 228, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, close * 0.5f);
    if (ImGui::Button("X##close", ImVec2(close, close))) model.Press(sheet.closeId);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(3);

    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const HudSheetRow& row = sheet.rows[i];
        const float top = titleHeight + pad + rowHeight * static_cast<float>(i);
        const float middle = origin.y + top + rowHeight * 0.5f;
        if (i > 0)
            draw->AddLine(ImVec2(origin.x + pad, origin.y + top), ImVec2(origin.x + display.x - pad, origin.y + top),
                          IM_COL32(225, 230, 238, 255), 2.0f * k);
        const float iconRadius = 28.0f * k;
        const ImVec2 icon(origin.x + pad + iconRadius, middle);
        FillCircle(draw, icon, iconRadius, ToImColor(row.icon), 32);
        FillCircle(draw, ImVec2(icon.x - iconRadius * 0.25f, icon.y - iconRadius * 0.3f), iconRadius * 0.3f,
                              IM_COL32(255, 255, 255, 110), 20);
        ImGui::SetWindowFontScale(text(26.0f) / _font->FontSize);
        ImGui::SetCursorPos(ImVec2(pad + iconRadius * 2.0f + 16.0f * k, top + rowHeight * 0.5f - 30.0f * k));
        ImGui::TextUnformatted(row.name.c_str());
        for (int pip = 0; pip < row.levels; ++pip) {
            const ImVec2 at(origin.x + pad + iconRadius * 2.0f + 16.0f * k + 9.0f * k + pip * 22.0f * k, middle + 20.0f * k);
            FillCircle(draw, at, 7.0f * k, pip < row.level ? IM_COL32(88, 178, 104, 255) : IM_COL32(215, 221, 232, 255),
                                  16);
        }
        const ImVec2 button(170.0f * k, 64.0f * k);
        ImGui::SetCursorPos(ImVec2(display.x - pad - button.x, top + (rowHeight - button.y) * 0.5f));
        ImGui::SetWindowFontScale(text(28.0f) / _font->FontSize);
        ImGui::BeginDisabled(!row.enabled);
        ImGui::PushID(row.id);
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
        if (ImGui::Button(row.price.c_str(), button) && row.enabled) model.Press(row.id);
        ImGui::PopStyleColor();
        ImGui::PopID();
        ImGui::EndDisabled();
    }
    ImGui::End();
    ImGui::PopFont();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(4);
}

// A column of buttons at the top left, each at least 48 pixels high and wide.
void Hud::DrawButtons(HudModel& model, const HudLayout& layout) {
    _buttons.clear();
    model.CollectButtons(_buttons);
    if (_buttons.empty()) return;
    const float k = layout.UiScale() / layout.PixelsPerPoint();
    const float minimum = HudLayout::kMinButtonPixels / layout.PixelsPerPoint();
    const ImVec2 size(std::max(150.0f * k, minimum), std::max(64.0f * k, minimum));
    const float pad = 12.0f * k;
    ImGui::SetNextWindowPos(ImVec2(pad, pad));
    ImGui::SetNextWindowSize(ImVec2(size.x + 2.0f * pad, (size.y + pad) * static_cast<float>(_buttons.size()) + pad));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(pad, pad));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(pad, pad));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 16.0f * k);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(70, 80, 105, 220));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(90, 102, 130, 230));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(55, 64, 86, 240));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    ImGui::PushFont(_font);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                                        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                        ImGuiWindowFlags_NoBackground;
    ImGui::Begin("##buttons", nullptr, kFlags);
    ImGui::SetWindowFontScale(layout.TextPoints(24.0f) / ImGui::GetIO().FontGlobalScale / _font->FontSize);
    for (const HudButton& button : _buttons) {
        ImGui::PushID(button.id);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        _placed.buttons.push_back({{at.x, at.y}, {at.x + size.x, at.y + size.y}});
        if (ImGui::Button(button.text.c_str(), size)) model.Press(button.id);
        ImGui::PopID();
    }
    ImGui::End();
    ImGui::PopFont();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(4);
}

// Over everything but the sheet, which hides both: the edge pointer while the target is off-screen,
// and the hint until the stick is taken (its ring is drawn there then).
void Hud::DrawGuide(const HudGuide& guide, const Frame& frame, bool sheetShown) {
    if (sheetShown) return;
    const HudLayout& layout = frame.layout;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float k = layout.UiScale() / layout.PixelsPerPoint();  // points per reference pixel
    const float bob = std::sin(guide.time * 5.0f);
    if (guide.target && frame.view) {
        _placed.edgePointer = layout.PlaceEdgePointer(*guide.target, *frame.view);
        if (const auto& pointer = _placed.edgePointer) {
            const Engine::Vec2 at = pointer->at + pointer->direction * (6.0f * k * bob);
            DrawEdgeArrow(draw, ToIm(at), 30.0f * k, pointer->direction);
        }
    }
    const Engine::Joystick* stick = frame.joystick;
    if (!guide.dragHint || (stick && stick->IsHeld())) return;
    // The stick comes wherever the thumb goes down: the hand waits low in the middle, where a thumb
    // lands first on a phone held upright.
    const Engine::Vec2 centre = layout.PixelsToPoints({layout.drawablePixels.x * 0.5f, kHintHeight * layout.UiScale()});
    const float hand = 110.0f * k;
    const float sway = 26.0f * k * bob;  // the hand drags side to side as a thumb would
    draw->AddCircle(ToIm(centre), 70.0f * k, IM_COL32(255, 255, 255, 150), 48, 4.0f * k);
    DrawHand(draw, ImVec2(centre.x + sway, centre.y - hand * 0.1f), hand);
    const char* text = "drag to move";
    const float size = layout.TextPoints(30.0f);
    const ImVec2 extent = _font->CalcTextSizeA(size, 1e6f, 0.0f, text);
    const ImVec2 at(centre.x - extent.x * 0.5f, centre.y - 70.0f * k - extent.y - 14.0f * k);
    DrawOutlined(draw, _font, size, at, Engine::Color{1.0f}, text, text + std::strlen(text));
    _placed.dragHint = HudBox{{std::min(at.x, centre.x - hand * 0.5f), at.y},
                              {std::max(at.x + extent.x, centre.x + hand * 0.5f), centre.y + hand}};
}

HudBox Hud::LabelBox(const HudLabel& label, const Engine::Vec2& point, const HudLayout& layout, float scale) const {
    const float size = layout.TextPoints(label.size) * std::max(scale, 0.1f);
    Engine::Vec2 half{size * 0.9f};  // a ring
    if (label.fill < 0.0f || !label.text.empty()) {
        const ImVec2 text =
            _font->CalcTextSizeA(size, 1e6f, 0.0f, label.text.c_str(), label.text.c_str() + label.text.size());
        Engine::Vec2 extent{text.x, text.y};
        if (label.look == HudLabel::Look::Pill) {
            const float note = label.note ? size * 1.55f : 0.0f;
            extent = {note + text.x + size * 1.1f, text.y + size * 0.5f + size * 0.12f};
        } else if (label.icon != HudIcon::None) {
            extent.x += IconWidth(size);
        }
        half = glm::max(label.fill < 0.0f ? Engine::Vec2{0.0f} : half, extent * 0.5f);
    }
    return {point - half, point + half};
}

void Hud::DrawLabel(const HudLabel& label, const Engine::Vec2& point, const HudLayout& layout, float scale) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float size = layout.TextPoints(label.size) * std::max(scale, 0.1f);
    if (label.fill >= 0.0f) {
        // A timer: a soft disc with a ring that fills clockwise from the top.
        const float radius = size * 0.9f, thickness = size * 0.22f;
        const ImVec2 centre = ToIm(point);
        const float alpha = label.color.a;
        FillCircle(draw, centre, radius, IM_COL32(255, 255, 255, static_cast<int>(150 * alpha)), 40);
        draw->AddCircle(centre, radius - thickness * 0.5f, IM_COL32(40, 60, 90, static_cast<int>(60 * alpha)), 40,
                        thickness);
        const float fill = std::clamp(label.fill, 0.0f, 1.0f);
        if (fill > 0.0f) {
            constexpr float kTop = -1.5707963f;
            draw->PathArcTo(centre, radius - thickness * 0.5f, kTop, kTop + fill * 6.2831853f,
                            std::max(8, static_cast<int>(48 * fill)));
            draw->PathStroke(IM_COL32(88, 190, 110, static_cast<int>(255 * alpha)), 0, thickness);
        }
        if (label.text.empty()) return;
    }
    const char* begin = label.text.c_str();
    const char* end = begin + label.text.size();
    const ImVec2 textSize = _font->CalcTextSizeA(size, 1e6f, 0.0f, begin, end);

    if (label.look == HudLabel::Look::Pill) {
        const float padX = size * 0.55f, padY = size * 0.25f;
        const float icon = label.note ? size * 1.25f : 0.0f;
        const float gap = label.note ? size * 0.3f : 0.0f;
        const float width = icon + gap + textSize.x + 2.0f * padX;
        const float height = textSize.y + 2.0f * padY;
        const ImVec2 min(point.x - width * 0.5f, point.y - height * 0.5f);
        const ImVec2 max(point.x + width * 0.5f, point.y + height * 0.5f);
        FillRoundedRect(draw, ImVec2(min.x, min.y + size * 0.12f), ImVec2(max.x, max.y + size * 0.12f),
                            IM_COL32(40, 60, 90, 50), height * 0.5f);
        FillRoundedRect(draw, min, max, IM_COL32(255, 255, 255, 240), height * 0.5f);
        float x = min.x + padX;
        if (label.note) {
            const ImVec2 noteMin(x, point.y - size * 0.36f), noteMax(x + icon, point.y + size * 0.36f);
            FillRoundedRect(draw, noteMin, noteMax, IM_COL32(88, 178, 104, 255), size * 0.12f);
            draw->AddCircle(ImVec2((noteMin.x + noteMax.x) * 0.5f, point.y), size * 0.2f, IM_COL32(220, 245, 220, 255),
                            20, size * 0.08f);
            x += icon + gap;
        }
        draw->AddText(_font, size, ImVec2(x, point.y - textSize.y * 0.5f), ToImColor(label.color), begin, end);
        return;
    }

    // An icon goes before the text; the two are centred on the anchor together.
    const float icon = label.icon != HudIcon::None ? IconWidth(size) : 0.0f;
    const ImVec2 at(point.x - (textSize.x + icon) * 0.5f + icon, point.y - textSize.y * 0.5f);
    if (icon > 0.0f) DrawIcon(draw, label.icon, ImVec2(at.x - icon * 0.5f, point.y), size * 0.85f, label.color.a);
    DrawOutlined(draw, _font, size, at, label.color, begin, end);
}

}  // namespace Cradlewick::Render
