// The two places of the game's files: a copy run from its folder reads and
// writes beside the program; an installed one reads its effects from its
// data folder, changes nothing there, and keeps GLIMBO.CFG in the save folder.
#include "tests/scenario.h"

namespace {

struct Arrangement {
    const char* name;
    const char* data;  // below the test folder; "" = the program's folder
    const char* save;
};

class GameDirectoriesTest : public ScenarioTest, public ::testing::WithParamInterface<Arrangement> {
protected:
    std::string Folder(const char* relative) const { return *relative ? Path(relative) : dir + "/"; }
};

TEST_P(GameDirectoriesTest, EffectsFromTheDataFolderAndTheLevelSavedInTheSaveFolder)
{
    const Arrangement& arrangement = GetParam();
    std::string data = Folder(arrangement.data);
    std::string save = Folder(arrangement.save);
    bool installed = data != save;
    std::filesystem::create_directories(data + "SOUNDS");
    std::filesystem::create_directories(save);
    std::ofstream(data + "SOUNDS/change.wav") << "RIFF";
    std::ofstream(data + "STRAY.WAV") << "RIFF";
    if (installed)
        SetScriptedGameDirectories(data, save);

    ScriptKey(2000, 'L');
    ScriptKey(3000, '4');
    ScriptKey(4000, 'Q');
    Run();

    EXPECT_EQ(DataDirectory, data);
    EXPECT_EQ(SaveDirectory, save);
    std::ifstream saved(save + "GLIMBO.CFG", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(saved), {});
    ASSERT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(bytes[0], 7);
    bool change_played = false;
    for (const SoundCall& call : RecordedSoundCalls())
        change_played |= call.path == data + "SOUNDS/change.wav";
    EXPECT_TRUE(change_played);
    // The installed game's data folder is not the player's: nothing is moved
    // out of it and nothing is written into it.
    EXPECT_EQ(std::filesystem::exists(data + "STRAY.WAV"), installed);
    EXPECT_EQ(std::filesystem::exists(data + "SOUNDS/STRAY.WAV"), !installed);
    if (installed) {
        EXPECT_FALSE(std::filesystem::exists(data + "GLIMBO.CFG"));
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, GameDirectoriesTest,
                         ::testing::Values(Arrangement{"BesideTheProgram", "", ""},
                                           Arrangement{"Installed", "share/glimbo/", "home/glimbo/"}),
                         [](const ::testing::TestParamInfo<Arrangement>& case_info) { return case_info.param.name; });

}  // namespace
