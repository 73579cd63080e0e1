// The game's one modal dialog.
#pragma once
#include <cstdint>
#include <string>

// Shows `text` ("|" starts a new line) with a row of `button_count` buttons
// (captions separated by "|") and, when entry_length >= 1, a one-line entry
// field that starts with `entry`. Returns when a button is chosen: result is
// its number (1 = leftmost) and entry the edited text ("" without a field).
void ShowMessageBox(const std::string& text, int32_t button_count, const std::string& buttons, int32_t entry_length,
                    int32_t& result, std::string& entry);
