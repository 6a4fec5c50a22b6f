// The splash screen a program shows while it starts: its bitmap "SPLASH" (or
// "SPLASH16" on a screen of fewer than 16 bits per pixel) in a borderless
// window centred on the screen. The core shows it as it loads; the object
// library's application start takes it away once the application stands.
#pragma once

#include <platform/types.hpp>

// Once per process, and not when the program already has a main window.
void kelShowSplashOnce();
// Shows the splash of the module's bitmaps, whatever was shown before; the
// step of kelShowSplashOnce after its checks. False when the module has
// neither bitmap or the window cannot be made.
bool kelShowSplash(HINSTANCE module);
// Takes the splash away; nothing when none is shown.
void kelKillSplash();
