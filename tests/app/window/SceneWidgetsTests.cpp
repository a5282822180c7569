// The widgets the window reads off the built hospital: each buy zone's price knows what the zone buys.
#include "app/window/SceneWidgets.h"

#include <gtest/gtest.h>

#include <map>

#include "economy/BuyZoneView.h"
#include "economy/UnlockableObject.h"
#include "engine/ui/Text.h"
#include "level/DefaultHospital.h"

namespace Cradlewick::App {
namespace {

// Builds the default hospital, runs one frame and compares the widgets' text entries with the buy
// zones themselves. The expected icon of each price is worked out from the type of object its zone
// unlocks, keyed by the text's pointer. Each entry is then either a known price, which must carry
// that icon, or another text, which must carry none.
TEST(SceneWidgets, EveryBuyZonesPriceCarriesTheIconOfWhatItBuysAndNoOtherTextDoes) {
    Level::Testing::DefaultHospital hospital;
    hospital.world.Frame(Level::Testing::kFrame);
    SceneWidgets widgets;
    widgets.Refresh(hospital.world, true);

    const std::map<UnlockableObjectType, Render::HudIcon> expected = {
        {UnlockableObjectType::HospitalBed, Render::HudIcon::Bed},
        {UnlockableObjectType::Conveyour, Render::HudIcon::Conveyor},
        {UnlockableObjectType::BabyBed, Render::HudIcon::Crib},
        {UnlockableObjectType::Platform, Render::HudIcon::Wing},
    };
    std::map<const Engine::Text*, Render::HudIcon> prices;
    std::map<Render::HudIcon, int> seen;
    // A zone whose type is not in the table makes at() throw, so a new type needs a row above.
    for (const auto& zone : hospital.scene.buyZones)
        prices[zone->_view->_currentCost.Get()] = expected.at(zone->UnlockableObject()->Type());
    int found = 0;
    for (const auto& entry : widgets.texts) {
        const auto price = prices.find(entry.text.Get());
        if (price == prices.end()) {
            EXPECT_FALSE(entry.buyZoneCost) << entry.text->GetGameObject().Name();
            EXPECT_EQ(entry.icon, Render::HudIcon::None) << entry.text->GetGameObject().Name();
            continue;
        }
        ++found;
        ++seen[entry.icon];
        EXPECT_TRUE(entry.buyZoneCost);
        EXPECT_EQ(entry.icon, price->second) << entry.text->GetGameObject().Name();
    }
    // The loop only sees texts that were collected; this count catches a price missing from them.
    EXPECT_EQ(found, static_cast<int>(prices.size())) << "a zone in a wing still hidden counts too";
    // All four icons must turn up, so the hospital has to hold a zone of each type.
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace Cradlewick::App
