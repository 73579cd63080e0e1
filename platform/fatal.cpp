/*
 * Throws ScriptedFatalError in a scripted run; otherwise shows the error and exits without running
 * destructors or exit handlers.
 */
#include "platform/fatal.h"

#include <cstdlib>

#include "platform/script.h"
#include "platform/window.h"

void FatalError(const std::string& what, int32_t negated_code)
{
    if (ScriptedPlatformActive())
        throw ScriptedFatalError{what, negated_code};
    ShowErrorText("Glimbo - Error", what + " (error " + std::to_string(negated_code) + ")");
    std::_Exit(1);
}
