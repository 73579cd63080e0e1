// Every start deals new boards: the generator is seeded once from the time
// of day, and a game's scramble is the one drand48 gives from that seed.
#include <cstdlib>
#include <utility>

#include "tests/drand48.h"
#include "tests/scenario.h"

namespace {

typedef std::vector<int32_t> Cells;

// The scramble of an n x n board, worked out on its own with drand48: the
// cursor sweeps the columns, steps a random row up or down, and the empty
// cell follows it until no tile is home.
Cells ScrambleFromDrand48(uint32_t ticks, int32_t n)
{
    unsigned short x[3] = {0, static_cast<unsigned short>(ticks >> 16), static_cast<unsigned short>(ticks & 0xFFFF)};
    seed48(x);
    Cells cells(size_t(n * n));
    for (int32_t i = 0; i < n * n; i++)
        cells[size_t(i)] = (i + 1) % (n * n);
    int32_t empty = n * n - 1;
    auto move_empty_to = [&](int32_t row, int32_t column) {
        std::swap(cells[size_t(empty)], cells[size_t(row * n + column)]);
        empty = row * n + column;
    };
    int32_t row = n - 1, column = n - 1;
    bool left = true;
    for (;;) {
        if (left && column == 0)
            left = false;
        else if (!left && column == n - 1)
            left = true;
        column += left ? -1 : 1;
        move_empty_to(row, column);
        row += int32_t(20 * drand48()) < 10 ? -1 : 1;
        row = row < 0 ? 1 : row > n - 1 ? n - 2 : row;
        move_empty_to(row, column);
        int32_t home = 0;
        for (int32_t i = 0; i < n * n - 1; i++)
            home += cells[size_t(i)] == i + 1;
        if (home == 0)
            return cells;
    }
}

class SeedingTest : public ScenarioTest {
protected:
    // The board of the first game of a run started at `ticks`.
    Cells FirstBoard(uint32_t ticks)
    {
        StartScriptedPlatform();
        SetScriptedProgramPath(dir + "/glimbo");
        SetScriptedTicksSinceMidnight(ticks);
        std::filesystem::remove(Path("GLIMBO.CFG"));
        Cells cells;
        ScriptKey(2000, 'S');
        ScriptAction(15000, [&] {
            for (int32_t row = 0; row < 4; row++)
                for (int32_t column = 0; column < 4; column++)
                    cells.push_back(Board[row][column]);
        });
        ScriptKey(15100, 'Q');
        Run();
        return cells;
    }
};

TEST_F(SeedingTest, FirstGameIsTheScrambleDrand48GivesFromTheTimeOfDay)
{
    // Midnight, 10:00, and the last tick before midnight.
    for (uint32_t ticks : {0u, 655200u, 1573039u}) {
        SCOPED_TRACE("ticks " + std::to_string(ticks));
        EXPECT_EQ(FirstBoard(ticks), ScrambleFromDrand48(ticks, 4));
    }
}

TEST_F(SeedingTest, TwoTimesOfDayDealTwoBoards)
{
    EXPECT_NE(FirstBoard(655200), FirstBoard(655201));
}

}  // namespace
