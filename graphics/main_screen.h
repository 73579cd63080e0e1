#pragma once
// The whole main screen into page 1, the Board solved, then shown.
void DrawMainScreen();
