#pragma once
// What a buy zone unlocks. The enumerator names also go to the analytics service as text.
#include <cstdint>
#include <string_view>

enum class UnlockableObjectType : std::int32_t {
    Conveyour = 0,
    HospitalBed = 1,
    BabyBed = 2,
    Platform = 3,
};

// The enumerator's name as written above ("Conveyour", ...). Throws ArgumentOutOfRangeError("type") for
// a value that names no enumerator.
std::string_view ToString(UnlockableObjectType type);
