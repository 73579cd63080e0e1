// The fatal error's box: drawn into the game's own window over its picture
// (a window is opened for it when the error comes first), it waits until
// Enter or Escape, or a close request, closes it. No other process or
// window is involved, so nothing outlives the game, and SIGTERM ends it at
// once (end_signals.h). The text has been written to stderr before.
#pragma once
#include <string>

void ShowErrorBox(const std::string& title, const std::string& text);
