// The page backend's side of the front's clock, files and fatal error
// (platform/front/device.h).
#include "platform/front/device.h"
#include "platform/page/page_host.h"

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

char PlayerPathSeparator()
{
    return '/';
}
