#pragma once
// The identifier of a buy zone is the preference key of its saved record, so it must be non-empty, no
// other zone's and no other key of the store. A zone checks its own when it is created; a clash is an
// InvalidOperationError naming the zone (its object's name) and, for a duplicate, the other zone.
#include <array>
#include <string_view>

class BuyZonePresenter;

namespace BuyZoneIdentifiers {

// The store's keys that are not buy zones.
inline constexpr std::array<std::string_view, 8> kReservedKeys{
    "MoneyBalance", "BirthSpeedRateGUID", "PlayerSpeedRateGUID", "MotherSpeedRateGUID",
    "Tutorial",     "RegDay",             "SessionCount",        "AllPlayTime",
};

// Checks `zone`'s identifier against the reserved keys and against every other buy zone in its world,
// active or not (zones inside hidden floor areas come to life later and would clash then).
void Check(const BuyZonePresenter& zone);

}  // namespace BuyZoneIdentifiers
