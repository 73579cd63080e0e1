// SIGTERM and SIGINT end the game at once, whatever it is doing: a box open,
// the start sound playing, the fatal error shown. Every save is a whole-file
// rename, so an end at any moment loses nothing, and a temporary file it
// leaves behind is removed at the next start.
#include <csignal>
#include <unistd.h>

#include "platform/sdl/platform_differences.h"

namespace {

void EndAtOnce(int)
{
    _exit(0);
}

}  // namespace

void CatchEndSignals()
{
    struct sigaction action {};
    action.sa_handler = EndAtOnce;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
