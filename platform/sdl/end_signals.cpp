// SIGTERM and SIGINT end the game at once, whatever it is doing: a box open,
// the start sound playing, the fatal error shown. Every save is a whole-file
// rename, so an end at any moment loses nothing, and a temporary file it
// leaves behind is removed at the next start.
#include "platform/sdl/end_signals.h"

#include <SDL.h>
#include <csignal>
#include <unistd.h>

namespace {

void EndAtOnce(int)
{
    _exit(0);
}

}  // namespace

void KeepEndSignals()
{
    // SDL would turn them into a close request, which an open box rightly
    // ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void CatchEndSignals()
{
    KeepEndSignals();
    struct sigaction action {};
    action.sa_handler = EndAtOnce;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void FollowEndOfSession(SDL_Window*)
{}
