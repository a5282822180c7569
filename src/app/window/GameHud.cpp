/*
 * Turns the state of the level's scene into what the HUD draws, and carries presses back to the
 * scene's buttons. Update refreshes the widget lists and the balance, which the collecting methods
 * then read. Pressable things carry an integer id: Press resolves it to a button and queues that,
 * and DeliverPresses clicks the queued buttons later, through the input sink where it can.
 */
#include "app/window/GameHud.h"

#include <algorithm>
#include <cmath>

#include "app/window/LabelStyle.h"
#include "base/PreferenceStore.h"
#include "debug/DebugPanel.h"
#include "economy/MoneyHolder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelScene.h"
#include "model/ModificationTypeTable.h"
#include "player/PlayerMovement.h"
#include "shop/ModificationView.h"
#include "shop/ShopView.h"
#include "tutorial/Tutorial.h"

namespace Cradlewick::App {

namespace {

using Render::HudLabel;

// The product of the canvas groups' alphas from `transform` up.
float CanvasAlpha(const Engine::Transform& transform, bool& grouped) {
    // Nested groups multiply: 0.5 inside 0.8 gives 0.4. `grouped` is reported apart because an
    // alpha of 1 can mean either an opaque group or none.
    float alpha = 1.0f;
    grouped = false;
    for (const Engine::Transform* at = &transform; at; at = at->Parent())
        if (const auto* group = at->GetGameObject().GetComponent<Engine::CanvasGroup>()) {
            alpha *= std::clamp(group->Alpha(), 0.0f, 1.0f);
            grouped = true;
        }
    return alpha;
}

// How large `transform` stands in the world (an area growing in from 0 brings its labels along).
float WorldScale(const Engine::Transform& transform) {
    // The matrix's first column is the local x axis in world space, so its length is the scale
    // along x. The cap at 1 keeps a label from growing past its own size.
    return std::clamp(glm::length(glm::vec3(transform.LocalToWorld()[0])), 0.0f, 1.0f);
}

// Null when the track, its view or the view's button is missing, so callers have one pointer to
// check.
Engine::Button* BuyButton(const UpgradeTrack* track) {
    if (!track) return nullptr;
    const ModificationView* view = track->_view.Get();
    return view ? view->_buyButton.Get() : nullptr;
}

}  // namespace

// A stored tutorial key counts as having moved, which keeps the drag hint off from the first
// frame.
GameHud::GameHud(const Level::LevelScene& scene)
    : _scene(scene), _moved(Engine::Preferences().HasKey(Tutorial::TutorialKey)) {}

void GameHud::Update(Engine::World& world, float deltaTime) {
    _widgets.Refresh(world);
    _time += deltaTime;
    // Set once and not cleared here: after the first movement the drag hint stays away.
    if (const PlayerMovement* movement = _scene.movement.Get(); movement && movement->IsMoving()) _moved = true;
    const MoneyHolder* money = _scene.money.Get();
    const int balance = money ? money->Value() : 0;
    // A negative _balance stands for no reading yet, so the first one starts no punch. After that
    // a change, say from 50 to 70, restarts it at full length, and an unchanged balance lets it
    // run down to 0.
    if (_balance >= 0 && balance != _balance) _punch = kPunchSeconds;
    else _punch = std::max(0.0f, _punch - deltaTime);
    _balance = balance;
}

void GameHud::CollectLabels(std::vector<HudLabel>& labels) {
    HudLabel balance;
    balance.anchor = HudLabel::Anchor::Screen;
    balance.screen = {0.5f, 0.945f};
    balance.text = std::to_string(std::max(_balance, 0));
    balance.size = 40.0f;
    balance.look = HudLabel::Look::Pill;
    balance.note = true;
    balance.color = {0.18f, 0.24f, 0.34f, 1.0f};
    // Up and back within the punch: a quick swell that settles.
    const float t = 1.0f - _punch / kPunchSeconds;
    // Halfway through the punch t is 0.5 and the sine 1, which gives 1.22 times the size; at both
    // ends the sine is close to 0 and the scale back at 1.
    balance.scale = 1.0f + (_punch > 0.0f ? 0.22f * std::sin(3.14159265f * t) : 0.0f);
    labels.push_back(std::move(balance));

    for (const auto& entry : _widgets.texts) {
        const Engine::Text* text = entry.text.Get();
        if (!text || !text->IsActiveAndEnabled() || text->Content().empty()) continue;
        bool grouped = false;
        const float alpha = CanvasAlpha(text->GetTransform(), grouped);
        const float scale = WorldScale(text->GetTransform());
        // Texts faded or shrunk almost to nothing get no label at all.
        if (alpha < 0.02f || scale < 0.05f) continue;
        HudLabel label;
        label.scale = scale;
        label.world = text->GetTransform().Position();
        label.text = text->Content();
        label.color.a = alpha;
        ApplyStyle(text->_style, label);
        label.icon = entry.icon;
        label.byDistance = entry.buyZoneCost;
        labels.push_back(std::move(label));
    }
    for (const auto& ref : _widgets.images) {
        const Engine::Image* image = ref.Get();
        if (!image || !image->IsActiveAndEnabled()) continue;
        bool grouped = false;
        const float alpha = CanvasAlpha(image->GetTransform(), grouped);
        // Only images under a canvas group become rings. An ungrouped image has an alpha of 1, so
        // the alpha test alone would let it in.
        if (!grouped || alpha < 0.02f) continue;
        HudLabel ring;
        ring.world = image->GetTransform().Position();
        ring.fill = image->FillAmount();
        ring.size = 26.0f;
        ring.color.a = alpha;
        labels.push_back(std::move(ring));
    }
}

Render::HudGuide GameHud::Guide() {
    Render::HudGuide guide;
    guide.time = _time;
    guide.dragHint = !_moved;
    const Tutorial* tutorial = _scene.tutorial.Get();
    // Without a tutorial, or with its arrow missing or inactive, the guide's target is left as it
    // was made.
    if (const TutorialArrow* arrow = tutorial ? tutorial->Arrow() : nullptr;
        arrow && arrow->GetGameObject().ActiveInHierarchy())
        guide.target = arrow->GetTransform().Position();
    return guide;
}

bool GameHud::ShopOpen() const {
    const ShopView* view = _widgets.shopView.Get();
    return view && view->GetGameObject().ActiveInHierarchy();
}

// Null while the shop is closed. Otherwise the pointer leads to _sheet, which the next call with
// the shop open refills, so the rows are not to be kept across calls.
const Render::HudSheet* GameHud::Sheet() {
    if (!ShopOpen()) return nullptr;
    _sheet.title = "Upgrades";
    _sheet.closeId = kCloseId;
    _sheet.rows.clear();
    // A row's id is its track's place in the list, from 1.
    for (std::size_t i = 0; i < _widgets.tracks.size(); ++i) {
        const UpgradeTrack* track = _widgets.tracks[i].Get();
        // A missing track is left out but keeps its number: with the second of three gone, the
        // rows have ids 1 and 3, as RowButton expects.
        if (!track) continue;
        const Model::ModificationTypeRow& entry = Model::ModificationTypeRowOf(track->Type());
        const ModificationView* view = track->_view.Get();
        const Engine::Text* price = view ? view->_price.Get() : nullptr;
        const Engine::Button* button = view ? view->_buyButton.Get() : nullptr;
        Render::HudSheetRow row;
        row.name = std::string(entry.title);
        row.price = price ? price->Content() : std::string();
        row.enabled = button && button->IsInteractable();
        row.id = static_cast<int>(i) + 1;
        row.icon = {entry.icon[0], entry.icon[1], entry.icon[2], entry.icon[3]};
        // Until the track has loaded, the row keeps its default levels.
        if (track->Loaded()) {
            row.level = track->Level();
            row.levels = track->LastLevel();
        }
        _sheet.rows.push_back(std::move(row));
    }
    return &_sheet;
}

// An unknown name, a button that is gone and an inactive one all give null, so a debug button is
// listed only while a press on it would find its target.
Engine::Button* GameHud::NamedButton(const char* name) const {
    const auto found = _scene.buttons.find(name);
    Engine::Button* button = found != _scene.buttons.end() ? found->second.Get() : nullptr;
    return button && button->GetGameObject().ActiveInHierarchy() ? button : nullptr;
}

void GameHud::CollectButtons(std::vector<Render::HudButton>& buttons) {
    // Only a debug run's scene has them.
    if (NamedButton(DebugResetButtonName)) buttons.push_back({"Reset", kDebugResetId});
    if (NamedButton(DebugAddMoneyButtonName)) buttons.push_back({"+200", kDebugAddMoneyId});
}

// Turns an id from the sheet or the debug buttons back into a button. The fixed ids are compared
// first, so none of them may equal a track's place. Any other id is a place counted from 1: id 3
// reads tracks[2], and one outside the list gives null.
Engine::Button* GameHud::RowButton(int id) const {
    if (id == kDebugResetId) return NamedButton(DebugResetButtonName);
    if (id == kDebugAddMoneyId) return NamedButton(DebugAddMoneyButtonName);
    if (id == kCloseId) {
        const ShopView* view = _widgets.shopView.Get();
        return view ? view->_closeButton.Get() : nullptr;
    }
    if (id < 1 || id > static_cast<int>(_widgets.tracks.size())) return nullptr;
    return BuyButton(_widgets.tracks[static_cast<std::size_t>(id) - 1].Get());
}

void GameHud::Press(int id) {
    // An id that finds no button is dropped. The name is kept with the button because the delivery
    // looks it up again.
    if (Engine::Button* button = RowButton(id)) _presses.emplace_back(button->GetGameObject().Name(), button);
}

void GameHud::DeliverPresses(IInputSink& sink) {
    for (auto& [name, ref] : _presses) {
        const auto named = _scene.buttons.find(name);
        // The sink knows buttons by name only, so it is used when the name still leads to this
        // very button. Where the scene's map has no such name, or has another button under it, a
        // click by name would miss, and the button is clicked directly, past the sink.
        if (named != _scene.buttons.end() && named->second.Get() == ref.Get()) sink.Click(name);
        else if (Engine::Button* button = ref.Get()) button->Click();
    }
    _presses.clear();
}

}  // namespace Cradlewick::App
