// What the page backend's files share.
#pragma once

// Whether the game's window is open (input is taken only then).
bool PageWindowOpen();
