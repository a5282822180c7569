#pragma once
// HospitalGame: the game the binary plays: the level file's hospital, the scripted or recorded input
// fed to its joystick and buttons, the camera brain evaluated after every frame, and the run's outputs
// (--timeline, --dump-state).
//
// PrepareHospitalGame reads and checks the level before anything is written; a bad level gives the
// message (file, field path, reason) and no game.
#include "app/cli/Options.h"
#include "app/game/Game.h"

namespace Cradlewick::App {

PreparedGame PrepareHospitalGame(const Options& options);

}  // namespace Cradlewick::App
