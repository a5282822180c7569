#pragma once
// The page's read-out of the running game, for the browser test and anyone at the console:
// `Module.ccall('cradlewick_readout', 'string')` gives one line of JSON, as of the last stepped frame:
//   {"frame":N,"paused":false,"balance":N,"player":{"x":X,"z":Z},"playerOnPage":{"x":X,"y":Y},
//    "zoneOnPage":{"x":X,"y":Y,"cost":N},"buttonsOnPage":[{"x":X,"y":Y},...],"workMs":MS}
// Page points are CSS pixels from the canvas's top left; "zoneOnPage" is the first buy zone on show that
// still costs something (null when there is none); "buttonsOnPage" the centres of the HUD's free-standing
// buttons (the debug panel's "Reset" and "+200" with --debug), top to bottom; workMs is that frame's step and drawing.
namespace Cradlewick::App {

class WindowGame;

void SetPageReadout(WindowGame& window, double workMilliseconds);

}  // namespace Cradlewick::App
