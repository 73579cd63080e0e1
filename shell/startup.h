#pragma once
// The program from start to end: identity, display, sound folder,
// settings, main loop, shutdown.
void GlimboMain();

// Everything back to its start value, then the program's name, version and
// release date.
void SetProgramIdentity();
