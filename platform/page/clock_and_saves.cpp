// The page backend's side of the real game's shared clock and files
// (platform/front/device.h), and its fatal error.
#include <cstdlib>

#include "platform/fatal.h"
#include "platform/front/device.h"
#include "platform/page/page_host.h"
#include "platform/shared/error_text.h"
#include "platform/window.h"

namespace {

// A loop that reads only the clock still lets the page run this often.
constexpr double CLOCK_HAND_OVER_MS = 50.0;

}  // namespace

void AfterClockReading()
{
    HandOverNowAndThen(CLOCK_HAND_OVER_MS);
}

void KeepSavedFile(const std::string& path)
{
    // A save ends with its rename: the page keeps it only once it is stored.
    StorePageSaves(path);
}

void FatalError(const std::string& what, int32_t negated_code)
{
    ShowErrorText("Glimbo - Error", what + " (" + ErrorCodeText(negated_code) + ")");
    std::_Exit(1);
}
