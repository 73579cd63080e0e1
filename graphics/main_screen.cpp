// The one screen of the game: title, score panel and buttons on the left,
// the Board on the right.
#include "graphics/main_screen.h"

#include <string>

#include "graphics/display.h"
#include "graphics/font_text.h"
#include "platform/window.h"
#include "puzzle/board.h"
#include "shell/game_state.h"
#include "widgets/bevel_box.h"

void DrawMainScreen()
{
    // Everything below is composed in page 1 and reaches the window in the single copy at the end.
    SelectPage(PAGE_SCREEN);
    ClearPage();
    ResetBoard();

    DrawBevelBox(50, 20, 170, 100, "", BEVEL_RAISED, CAPTION_CENTRED, HOTKEY_NONE);
    // Drawn at normal size first as the source for the stretch, which enlarges 48 x 16 pixels, six
    // characters, to 96 x 32. The stretch takes picture coordinates without PageOffsetY, which
    // fits page 1 only.
    DrawFontText(70, 30, TEXT_LINE, 0, program_name);
    // The title in characters of twice the size.
    StretchBlt(PictureDC, 62, 24, 96, 32, PictureDC, 70, 30, 48, 16);
    DrawFontText(98, 58, TEXT_LABEL, 0, "the");
    DrawFontText(66, 78, TEXT_LABEL, 0, "Tile Puzzle");

    DrawBevelBox(SCORE_PANEL.x1, SCORE_PANEL.y1, SCORE_PANEL.x2, SCORE_PANEL.y2, "", BEVEL_RAISED, CAPTION_CENTRED,
                 HOTKEY_NONE);
    DrawFontText(60, SCORE_FIELD_Y, TEXT_LINE, 0, "Score:");
    DrawFontText(SCORE_FIELD_X, SCORE_FIELD_Y, TEXT_FIELD, SCORE_FIELD_CELLS, "     0");

    // The order must match CommandButton, since the loop uses one index for captions and boxes. A
    // board size of 4 gives "Level 1".
    const std::string captions[] = {"Level " + std::to_string(GameState.board_size - 3), "Best", "Directions",
                                    GameState.game_running ? "Stop" : "Start", "Quit"};
    for (int32_t i = LEVEL_BUTTON; i <= QUIT_BUTTON; i++) {
        const ButtonBox& box = COMMAND_BUTTONS[i];
        DrawBevelBox(box.x1, box.y1, box.x2, box.y2, captions[i], BEVEL_RAISED, CAPTION_CENTRED, HOTKEY_FIRST_LETTER);
    }

    CopyPicture(PAGE_SCREEN, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    SetWindowTitle(program_name);
}
