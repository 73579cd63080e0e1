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
    SelectPage(1);
    ClearPage();
    ResetBoard();

    DrawBevelBox(50, 20, 170, 100, "", 0, 0, 0);
    DrawFontText(70, 30, 8, 0, program_name);
    // The title in characters of twice the size.
    StretchBlt(PictureDC, 62, 24, 96, 32, PictureDC, 70, 30, 48, 16);
    DrawFontText(98, 58, 7, 0, "the");
    DrawFontText(66, 78, 7, 0, "Tile Puzzle");

    DrawBevelBox(50, 180, 170, 220, "", 0, 0, 0);
    DrawFontText(60, 190, 8, 0, "Score:");
    DrawFontText(112, 190, 3, 6, "     0");

    DrawBevelBox(50, 220, 170, 260, "Level " + std::to_string(GameState.board_size - 3), 0, 0, 1);
    DrawBevelBox(50, 260, 170, 300, "Best", 0, 0, 1);
    DrawBevelBox(50, 300, 170, 340, "Directions", 0, 0, 1);
    DrawBevelBox(50, 340, 170, 380, GameState.game_running ? "Stop" : "Start", 0, 0, 1);
    DrawBevelBox(50, 380, 170, 420, "Quit", 0, 0, 1);

    CopyPicture(1, 0, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    SetWindowTitle(program_name);
}
