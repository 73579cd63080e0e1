// The main loop: one pass after another; a pass that finds no message
// rests until one comes or the clock's next tick is due.
#include "shell/main_loop.h"

#include <algorithm>
#include <string>

#include "graphics/display.h"
#include "graphics/font_text.h"
#include "graphics/main_screen.h"
#include "graphics/memory_blocks.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "puzzle/board.h"
#include "puzzle/completion.h"
#include "puzzle/new_game.h"
#include "puzzle/tile_slides.h"
#include "records/best_times.h"
#include "records/settings_file.h"
#include "shell/event_pump.h"
#include "shell/game_state.h"
#include "sound/effects.h"
#include "widgets/buttons.h"
#include "widgets/directions.h"
#include "widgets/message_box.h"

namespace {

std::string LevelText()
{
    return std::to_string(GameState.board_size - 3);
}

// The elapsed seconds right-aligned in the six cells of the score field.
std::string ScoreText(int32_t seconds)
{
    const size_t cells = size_t(SCORE_FIELD_CELLS);
    std::string text = std::to_string(seconds);
    if (text.size() > cells)
        return text.substr(text.size() - cells);
    return std::string(cells - text.size(), ' ') + text;
}

void OfferHeldTile()
{
    int32_t moved = FALSE_VALUE;
    int32_t n = GameState.board_size;
    for (int32_t row = 0; row < n; row++)
        for (int32_t column = 0; column < n; column++) {
            int32_t x = GameState.board_left + CELL_SIZE * column;
            int32_t y = GameState.board_top + CELL_SIZE * row;
            if (HitTest(x, y, x + CELL_SIZE, y + CELL_SIZE) && Board[row][column] != 0) {
                SlideTileLeft(SLIDE_ANIMATED, column, row, moved);
                SlideTileRight(SLIDE_ANIMATED, column, row, moved);
                SlideTileUp(SLIDE_ANIMATED, column, row, moved);
                SlideTileDown(SLIDE_ANIMATED, column, row, moved);
            }
        }
    CountTilesInPlace(GameState.tiles_in_place);
    if (GameState.tiles_in_place == n * n - 1)
        CompleteLevel();
}

bool DrawCommandButton(CommandButton button, const std::string& caption)
{
    const ButtonBox& box = COMMAND_BUTTONS[button];
    return DrawButton(box.x1, box.y1, box.x2, box.y2, caption, HOTKEY_FIRST_LETTER);
}

void TickClock()
{
    // The milliseconds since the last tick was due, counted across the
    // clock's wrap (after 24.8 days as a signed count, 49.7 as an unsigned
    // one).
    int32_t now = ReadClock();
    uint32_t since_tick = uint32_t(now) - uint32_t(GameState.last_tick_ms);
    if (since_tick < 1000u || !GameState.game_running)
        return;
    GameState.elapsed_seconds++;
    // The next tick is due a second after this one was, so a pass that came
    // late delays only its own tick. A whole second missed (a box open, the
    // process stopped, the clock moved on) counts as this one tick, and the
    // seconds start afresh from now rather than catching up in a burst.
    if (since_tick < 2000u)
        GameState.last_tick_ms = int32_t(uint32_t(GameState.last_tick_ms) + 1000u);
    else
        GameState.last_tick_ms = now;
    DrawFontText(SCORE_FIELD_X, SCORE_FIELD_Y, TEXT_FIELD, SCORE_FIELD_CELLS, ScoreText(GameState.elapsed_seconds));
    CopyPicture(PAGE_SCREEN, PLACE_WINDOW, SCORE_PANEL.x1, SCORE_PANEL.y1, SCORE_PANEL.x2 - SCORE_PANEL.x1,
                SCORE_PANEL.y2 - SCORE_PANEL.y1);
}

// How long an idle pass may rest: until the next tick of a running game;
// with no game there is nothing to wait for but a message.
int32_t RestMs()
{
    if (!GameState.game_running)
        return IDLE_WAIT_FOREVER;
    int32_t due = int32_t(uint32_t(GameState.last_tick_ms) + 1000u);
    int32_t left = int32_t(uint32_t(due) - uint32_t(ReadClock()));
    return std::clamp<int32_t>(left, 0, 1000);
}

void ChooseLevel()
{
    StopGame();
    PlayEffect(EFFECT_CHANGE, EffectMode::Async);
    int32_t result = 0;
    std::string entry;
    ShowMessageBox("Select Desired Play Level||Current level is " + LevelText() + "|", 7, "1|2|3|4|5|6|7", 0, result,
                   entry);
    PlayEffect(EFFECT_CHANGE, EffectMode::Async);
    GameState.board_size = result + 3;
    SettingsBuffer[0] = uint8_t(GameState.board_size);
    SaveSettings();
    ComputeBoardGeometry();
    DrawMainScreen();
}

}  // namespace

void MainLoop()
{
    CreateBoard();
    GameState.game_running = FALSE_VALUE;
    ComputeBoardGeometry();
    GameState.elapsed_seconds = 0;
    DrawMainScreen();
    PlayEffect(EFFECT_GLIMBO, EffectMode::Async);
    InputState.mouse_buttons = 0;
    InputState.key_char = 0;
    InputState.key_scan = 0;

    for (;;) {
        PumpEvents(1);
        bool idle = PumpFoundNothing();
        if (GameState.game_running)
            OfferHeldTile();
        TickClock();
        if (DrawCommandButton(LEVEL_BUTTON, "Level " + LevelText()))
            ChooseLevel();
        if (DrawCommandButton(BEST_BUTTON, "Best"))
            ShowBestTimes();
        if (DrawCommandButton(DIRECTIONS_BUTTON, "Directions")) {
            PlayEffect(EFFECT_CHANGE, EffectMode::Async);
            ShowDirections();
            PlayEffect(EFFECT_CHANGE, EffectMode::Async);
        }
        if (GameState.game_running) {
            if (DrawCommandButton(START_BUTTON, "Stop")) {
                PlayEffect(EFFECT_CHANGE, EffectMode::Async);
                StopGame();
            }
        } else if (DrawCommandButton(START_BUTTON, "Start")) {
            NewGame();
        }
        if (DrawCommandButton(QUIT_BUTTON, "Quit")) {
            PlayEffect(EFFECT_GLIMBO, EffectMode::Async);
            GameState.quit_requested = TRUE_VALUE;
        }
        if (GameState.quit_requested)
            return;
        // Only a pass that found no message rests; a burst of messages is
        // worked off without pause.
        if (idle)
            IdleWait(RestMs());
    }
}
