// The fatal error of the SDL game: said on stderr and in a box, then the end.
#include "platform/fatal.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window.h"

void FatalError(const std::string& what, int32_t negated_code)
{
    std::string text = what;
#ifdef _WIN32
    // The game writes its paths with '/'; a Windows player reads them with '\'.
    std::replace(text.begin(), text.end(), '/', '\\');
#endif
    ShowErrorText("Glimbo - Error", text + " (error " + std::to_string(negated_code) + ")");
    std::_Exit(1);
}
