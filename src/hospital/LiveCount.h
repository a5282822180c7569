#pragma once
// How many of a list of weak handles still point at something: counts of mothers are read this way, so
// one destroyed midway (who sends no event) stops counting at once.
#include <algorithm>

template <class Refs>
int LiveCount(const Refs& refs) {
    return static_cast<int>(std::count_if(refs.begin(), refs.end(), [](const auto& ref) { return static_cast<bool>(ref); }));
}
