#include "shell/startup.h"

#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "puzzle/random.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "sound/sound_directory.h"
#include "version.h"

namespace {
// The chime that Quit starts is heard to its end, but no longer than this.
constexpr int32_t QUIT_CHIME_LIMIT_MS = 2000;
}  // namespace

void SetProgramIdentity()
{
    ClearProgramState();
    program_name = "Glimbo";
    release_date = GLIMBO_RELEASE_DAY;
    program_version = GLIMBO_VERSION;
}

void GlimboMain()
{
    SetProgramIdentity();
    InitDisplay();
    // No sound device is looked for here: the first effect opens it, so that
    // the main screen comes as soon as the window.
    PrepareSoundDirectory();
    LoadSettings();
    // Once a run, from the time of day: every start deals new boards, and the
    // games of one run continue the same sequence.
    SeedRandom(TicksSinceMidnight());
    MainLoop();
    CloseDisplay();
    CloseSoundSystem(QUIT_CHIME_LIMIT_MS);
    StopWindowSystem();
}
