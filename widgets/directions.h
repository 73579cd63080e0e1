#pragma once
// The instructions box, with the pause banner while a game runs.
void ShowDirections();
