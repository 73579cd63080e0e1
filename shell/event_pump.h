// The program's one reader of window messages.
#pragma once
#include <cstdint>

// once = 1: handles at most one pending message. Any other value: handles
// messages until, after one, a mouse button is held, a key has come or a
// quit is asked for; while none is pending it waits for one.
void PumpEvents(int32_t once);

// Whether the last PumpEvents(1) found the queue empty, so that an idle
// loop may give the processor away.
bool PumpFoundNothing();

void CentreWindow();
void ShowAbout();
