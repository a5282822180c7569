#pragma once
// The identifier of a buy zone is the preference key of its saved record, so it must be non-empty, no
// other zone's and no other key of the store. A zone checks its own when it is created; a clash is an
// InvalidOperationError naming the zone (its object's name) and, for a duplicate, the other zone.
#include <string_view>
#include <vector>

class BuyZonePresenter;

namespace BuyZoneIdentifiers {

// The store's keys that are not buy zones: the balance, every upgrade track's (from the track table,
// in its order), the tutorial's and the analytics counters'.
std::vector<std::string_view> ReservedKeys();

// Checks `zone`'s identifier against the reserved keys and against every other buy zone in its world,
// active or not (zones inside hidden floor areas come to life later and would clash then).
void Check(const BuyZonePresenter& zone);

}  // namespace BuyZoneIdentifiers
