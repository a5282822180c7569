#pragma once
// The buttons of the hospital game that a script (and the bot) click by name: the shop's always, the
// debug panel's in a --debug run only. The names are the scene's own (BuildShop, AddDebugPanel); a
// script that names another button stops the start at its line instead of clicking nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Options.h"

namespace Cradlewick::App {

// The names a run with these options has, the shop's first.
std::vector<std::string> HospitalButtonNames(const Options& options);

// Why a script may not click `name` in a run with these options, or nothing when it may.
std::optional<std::string> RefuseHospitalClick(std::string_view name, const Options& options);

}  // namespace Cradlewick::App
