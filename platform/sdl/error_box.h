// The fatal error's box: drawn into the game's own window over its picture
// (a window is opened for it when the error comes first), it waits until
// Enter or Escape, or a close request, closes it. No other process or
// window is involved, so nothing outlives the game, and SIGTERM ends it at
// once (platform_differences.h). The text has been written to stderr before. The
// texts are UTF-8; each character is drawn as the font's glyph of its code
// page 437 code, one that the code page lacks as '?'.
#pragma once
#include <string>
#include <vector>

void ShowErrorBox(const std::string& title, const std::string& text);

// The message as the lines of the box, in the font's codes: cut at spaces, or anywhere in a word
// longer than a line. A message too long for the window loses its middle,
// where a long path has its least telling part, for "...": what failed, the
// path's last names and the error code at its end stay on the screen.
std::vector<std::string> ErrorBoxLines(const std::string& text);
// Draws the box with the title, the message's lines and the way to close it
// into the middle of the window's image, and shows it; false when it cannot.
bool DrawErrorBox(const std::string& title, const std::string& text);
