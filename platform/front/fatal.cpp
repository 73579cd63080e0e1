// The fatal error of the real game: said on stderr and in the window's way
// (a box on the desktop, the page's panel), then the end.
#include "platform/fatal.h"

#include <algorithm>
#include <cstdlib>

#include "platform/front/device.h"
#include "platform/shared/error_text.h"
#include "platform/window.h"

namespace {

// The game writes its paths with '/'; the player reads them with the
// system's own separator.
std::string AsThePlayerReadsIt(std::string text)
{
    std::replace(text.begin(), text.end(), '/', PlayerPathSeparator());
    return text;
}

}  // namespace

void FatalError(const std::string& what, int32_t negated_code)
{
    ShowErrorText("Glimbo - Error", AsThePlayerReadsIt(what) + " (" + ErrorCodeText(negated_code) + ")");
    std::_Exit(1);
}
