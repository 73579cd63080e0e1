/*
 * Shows the program's name, version and release date in a box.
 */
#include "shell/event_pump.h"
#include "shell/game_state.h"
#include "widgets/message_box.h"

void ShowAbout()
{
    // Ignored afterwards: OK is the only button.
    int32_t result = 0;
    std::string entry;
    ShowMessageBox(program_name + " - Version " + program_version + "|Released " + release_date, 1, "OK", 0, result,
                   entry);
}
