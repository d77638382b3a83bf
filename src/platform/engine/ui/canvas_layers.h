// Every canvas layer of the program in one table, bottom to top: a canvas's sort order is one of
// these, so what covers what is decided here and nowhere else.
#pragma once

namespace engine::ui::canvas_layers {

inline constexpr int screen = 0;        // a scene's own screen: a menu, the loading card
inline constexpr int hud = 100;         // heads-up widgets over the town: timer, cash, speed
inline constexpr int controls = 200;    // the on-screen driving controls
inline constexpr int dialogs = 300;     // pause, objective, level end, control-mode choice
inline constexpr int fade = 400;        // the full-screen fade when the bus is handed over
inline constexpr int loadingAd = 900;   // the "Loading ad..." card before an interstitial
inline constexpr int ads = 1000;        // the ad SDK's banner, MRec and full-screen ads
inline constexpr int ratingSheet = 1001;  // the review service's rating sheet, over an ad
inline constexpr int notices = 1100;    // what the player must learn about the game itself: over everything

}  // namespace engine::ui::canvas_layers
