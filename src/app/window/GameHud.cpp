#include "app/window/GameHud.h"

#include <algorithm>
#include <cmath>

#include "app/window/LabelStyle.h"
#include "economy/MoneyHolder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelScene.h"
#include "shop/ShopView.h"

namespace Cradlewick::App {

namespace {

using Render::HudLabel;

// The product of the canvas groups' alphas from `transform` up.
float CanvasAlpha(const Engine::Transform& transform, bool& grouped) {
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
    return std::clamp(glm::length(glm::vec3(transform.LocalToWorld()[0])), 0.0f, 1.0f);
}

// A track's level and its number of levels above the first.
template <class P>
void Pips(const P& presenter, Render::HudSheetRow& row) {
    const auto* track = presenter.Modification();
    if (!track) return;
    const auto data = track->Data();
    const auto value = track->CurrentModificationValue();
    row.levels = static_cast<int>(data.size()) - 1;
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].Value() == value) row.level = static_cast<int>(i);
}

template <class P>
Engine::Button* BuyButton(const P* presenter) {
    if (!presenter) return nullptr;
    const ModificationView* view = presenter->_view.Get();
    return view ? view->_buyButton.Get() : nullptr;
}

}  // namespace

void GameHud::Update(Engine::World& world, float deltaTime) {
    _widgets.Refresh(world);
    const MoneyHolder* money = _scene.money.Get();
    const int balance = money ? money->Value() : 0;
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
    balance.scale = 1.0f + (_punch > 0.0f ? 0.22f * std::sin(3.14159265f * t) : 0.0f);
    labels.push_back(std::move(balance));

    for (const auto& ref : _widgets.texts) {
        const Engine::Text* text = ref.Get();
        if (!text || !text->IsActiveAndEnabled() || text->Content().empty()) continue;
        bool grouped = false;
        const float alpha = CanvasAlpha(text->GetTransform(), grouped);
        const float scale = WorldScale(text->GetTransform());
        if (alpha < 0.02f || scale < 0.05f) continue;
        HudLabel label;
        label.scale = scale;
        label.world = text->GetTransform().Position();
        label.text = text->Content();
        label.color.a = alpha;
        ApplyStyle(text->_style, label);
        labels.push_back(std::move(label));
    }
    for (const auto& ref : _widgets.images) {
        const Engine::Image* image = ref.Get();
        if (!image || !image->IsActiveAndEnabled()) continue;
        bool grouped = false;
        const float alpha = CanvasAlpha(image->GetTransform(), grouped);
        if (!grouped || alpha < 0.02f) continue;
        HudLabel ring;
        ring.world = image->GetTransform().Position();
        ring.fill = image->FillAmount();
        ring.size = 26.0f;
        ring.color.a = alpha;
        labels.push_back(std::move(ring));
    }
}

bool GameHud::ShopOpen() const {
    const ShopView* view = _widgets.shopView.Get();
    return view && view->GetGameObject().ActiveInHierarchy();
}

const Render::HudSheet* GameHud::Sheet() {
    if (!ShopOpen()) return nullptr;
    _sheet.title = "Upgrades";
    _sheet.closeId = kCloseId;
    _sheet.rows.clear();
    const auto add = [this](const auto* presenter, int id, const char* name, Engine::Color icon) {
        if (!presenter) return;
        const ModificationView* view = presenter->_view.Get();
        const Engine::Text* price = view ? view->_price.Get() : nullptr;
        const Engine::Button* button = view ? view->_buyButton.Get() : nullptr;
        Render::HudSheetRow row;
        row.name = name;
        row.price = price ? price->Content() : std::string();
        row.enabled = button && button->IsInteractable();
        row.id = id;
        row.icon = icon;
        Pips(*presenter, row);
        _sheet.rows.push_back(std::move(row));
    };
    add(_widgets.birthSpeed.Get(), 1, "Faster births", {0.98f, 0.62f, 0.72f, 1.0f});
    add(_widgets.playerSpeed.Get(), 2, "Faster walk", {0.36f, 0.66f, 0.92f, 1.0f});
    add(_widgets.motherSpeed.Get(), 3, "Faster mothers", {0.72f, 0.62f, 0.95f, 1.0f});
    return &_sheet;
}

Engine::Button* GameHud::RowButton(int id) const {
    switch (id) {
        case 1: return BuyButton(_widgets.birthSpeed.Get());
        case 2: return BuyButton(_widgets.playerSpeed.Get());
        case 3: return BuyButton(_widgets.motherSpeed.Get());
        case kCloseId: {
            const ShopView* view = _widgets.shopView.Get();
            return view ? view->_closeButton.Get() : nullptr;
        }
        default: return nullptr;
    }
}

void GameHud::Press(int id) {
    if (Engine::Button* button = RowButton(id)) _presses.emplace_back(button->GetGameObject().Name(), button);
}

void GameHud::DeliverPresses(IInputSink& sink) {
    for (auto& [name, ref] : _presses) {
        const auto named = _scene.buttons.find(name);
        if (named != _scene.buttons.end() && named->second.Get() == ref.Get()) sink.Click(name);
        else if (Engine::Button* button = ref.Get()) button->Click();
    }
    _presses.clear();
}

}  // namespace Cradlewick::App
