#pragma once
// What the app side reads of a buy zone. A zone inside a floor area that is still hidden has not come
// to life yet (no cost model, nothing restored): it reads as its full price, locked.
#include "economy/BuyZonePresenter.h"

namespace Cradlewick::App {

inline bool ZoneLive(const BuyZonePresenter& zone) { return zone.IsActiveAndEnabled(); }
inline int ZoneCurrentCost(const BuyZonePresenter& zone) { return ZoneLive(zone) ? zone.CurrentCost() : zone.TotalCost(); }
inline bool ZoneUnlocked(const BuyZonePresenter& zone) {
    return ZoneLive(zone) && (zone._alwaysUnlocked || zone.CurrentCost() == 0);
}

}  // namespace Cradlewick::App
