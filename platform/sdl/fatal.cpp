// The fatal error of the SDL game: said on stderr and in a box, then the end.
#include "platform/fatal.h"

#include <cstdlib>

#include "platform/window.h"

void FatalError(const std::string& what, int32_t negated_code)
{
    ShowErrorText("Glimbo - Error", what + " (error " + std::to_string(negated_code) + ")");
    std::_Exit(1);
}
