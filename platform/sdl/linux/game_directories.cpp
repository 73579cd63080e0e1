// The two places of the game's files on a desktop system. Which rule holds
// is fixed when the game is built, never guessed from what happens to be
// writable, so that even root running the installed game never writes where
// it was installed:
// - a build run from its own folder keeps its data and its settings file
//   beside the program;
// - the installed game (GLIMBO_INSTALLED) reads its effects from the share
//   folder found relative to its own binary, so that it works in any prefix,
//   and writes into the player's data folder.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/files.h"

#ifdef GLIMBO_INSTALLED

namespace {

// Where the game's own folder goes under the player's data folder.
const char GAME_FOLDER_NAME[] = "glimbo";

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// XDG_DATA_HOME when it holds an absolute path; otherwise (unset, empty or
// relative, which the convention says to ignore) ~/.local/share.
std::string PlayerDataFolder()
{
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/')
        return WithoutTrailingSlashes(data_home);
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable && variable[0] == '/')
        home = variable;
    else if (struct passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        home = entry->pw_dir;
    if (home.empty())
        FatalError("Cannot find the home folder for the game's files (HOME is not set)", -ENOENT);
    return WithoutTrailingSlashes(home) + "/.local/share";
}

// Makes every missing folder along `folder`, private to the player as the
// data-folder convention asks; a failure ends the program naming `folder`.
void MakeFolders(const std::string& folder)
{
    size_t end = 0;
    do {
        end = folder.find('/', end + 1);
        std::string part = folder.substr(0, end);
        struct stat info;
        if (stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                FatalError("Cannot create " + folder, -ENOTDIR);
        } else if (errno != ENOENT || (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
            FatalError("Cannot create " + folder, -errno);
        }
    } while (end != std::string::npos);
}

}  // namespace

std::string GameDataDirectory()
{
    std::string program = ProgramFilePath();
    if (program.empty())
        FatalError("Cannot find the program's own path in /proc/self/exe", errno ? -errno : -ENOENT);
    std::filesystem::path data = std::filesystem::path(DirectoryOfPath(program)) / GLIMBO_DATA_FROM_BINARY;
    return WithoutTrailingSlashes(data.lexically_normal().string()) + "/";
}

std::string GameSaveDirectory()
{
    std::string folder = PlayerDataFolder() + "/" + GAME_FOLDER_NAME;
    MakeFolders(folder);
    return folder + "/";
}

#else

// The folder of the program file, in its real spelling.
std::string GameDataDirectory()
{
    return DirectoryOfPath(ProgramFilePath());
}

std::string GameSaveDirectory()
{
    return DirectoryOfPath(ProgramFilePath());
}

#endif
