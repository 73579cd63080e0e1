// The two places of the game's files on Windows. Which rule holds is fixed
// when the game is built:
// - the portable game (unzipped anywhere) keeps its effects and its
//   settings file beside the program;
// - the installed game (GLIMBO_INSTALLED) reads its effects from its own
//   folder under Program Files, where it writes nothing, and keeps
//   GLIMBO.CFG in the player's roaming application data, %APPDATA%\Glimbo.
#include <cerrno>
#include <shlobj.h>

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/system/windows/windows_api.h"
#include "platform/system/windows/windows_files.h"

std::string GameDataDirectory()
{
    std::string program = ProgramFilePath();
    if (program.empty())
        FatalError("Cannot find the program's own path", LastSystemError());
    return DirectoryOfPath(program);
}

#ifdef GLIMBO_INSTALLED

namespace {

const wchar_t GAME_FOLDER_NAME[] = L"Glimbo";

}  // namespace

std::string GameSaveDirectory()
{
    PWSTR roaming = nullptr;
    HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming);
    if (FAILED(result) || !roaming) {
        CoTaskMemFree(roaming);
        FatalError("Cannot find the application data folder for the game's files", NegatedErrno(HRESULT_CODE(result)));
    }
    std::wstring folder = std::wstring(roaming) + L"\\" + GAME_FOLDER_NAME;
    CoTaskMemFree(roaming);
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        FatalError("Cannot create " + GamePath(folder), LastSystemError());
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        FatalError("Cannot create " + GamePath(folder), -ENOTDIR);
    return GamePath(folder) + "/";
}

#else

std::string GameSaveDirectory()
{
    return GameDataDirectory();
}

#endif
