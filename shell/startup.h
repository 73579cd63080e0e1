#pragma once
// The program from start to end: identity, display, sound folder,
// settings, main loop, shutdown.
void GlimboMain();
