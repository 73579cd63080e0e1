#pragma once
// The game's polling loop; returns when the player has quit.
void MainLoop();
