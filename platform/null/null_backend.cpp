// The whole backend interface at a glance: every function a backend must
// provide beside the shared code (platform/shared/, with the system's file
// operations from platform/system/posix/ or its like), each doing nothing. The Linux
// build links the game against it (null_backend_check), so a function added
// to the interface and missing here fails the build; a new backend starts
// from this list. With no window system to offer, the game started on it
// ends at once.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/shared/error_text.h"
#include "platform/shared/window_image.h"
#include "platform/sound.h"
#include "platform/window.h"

// Clock (platform/clock.h).
int32_t ReadClock()
{
    return 0;
}
uint32_t TicksSinceMidnight()
{
    return 0;
}

// Ending on a failure (platform/fatal.h).
void FatalError(const std::string& what, int32_t negated_code)
{
    std::fprintf(stderr, "%s (%s)\n", what.c_str(), ErrorCodeText(negated_code).c_str());
    std::exit(1);
}

// Files: the operations that change or read the disk, the program's path,
// and the game's two folders (platform/files.h).
int32_t MakeDirectory(const std::string&)
{
    return -ENOSYS;
}
int32_t OpenForReading(const std::string&)
{
    return -ENOSYS;
}
int32_t OpenForWriting(const std::string&)
{
    return -ENOSYS;
}
int32_t CreateNewFile(const std::string&)
{
    return -ENOSYS;
}
int32_t ReadFile(int32_t, uint8_t*, int32_t)
{
    return -ENOSYS;
}
int32_t WriteFile(int32_t, const uint8_t*, int32_t)
{
    return -ENOSYS;
}
int32_t FlushFile(int32_t)
{
    return -ENOSYS;
}
int32_t CloseFile(int32_t)
{
    return -ENOSYS;
}
int32_t DeleteFile(const std::string&)
{
    return -ENOSYS;
}
int32_t RenameFile(const std::string&, const std::string&)
{
    return -ENOSYS;
}
int32_t TestWriteAccess(const std::string&)
{
    return -ENOSYS;
}
int32_t CopyFileOwnership(int32_t, const std::string&)
{
    return -ENOSYS;
}
std::string ProgramFilePath()
{
    return "";
}
std::string GameDataDirectory()
{
    return "./";
}
std::string GameSaveDirectory()
{
    return "./";
}

// Messages and the idle wait (platform/messages.h).
bool PeekMessage(Message&)
{
    return false;
}
void IdleWait(int32_t)
{}
void SetTextEntryOpen(bool)
{}

// Sound (platform/sound.h).
bool OpenSoundSystem()
{
    return false;
}
void CloseSoundSystem(int32_t)
{}
int32_t sndPlaySound(const char*, uint32_t)
{
    return 0;
}

// The window (platform/window.h), and the present of a rectangle of the
// window's image (platform/shared/window_image.h).
bool StartWindowSystem(std::string& reason)
{
    reason = "the null backend has no window system";
    return false;
}
void StopWindowSystem()
{}
void GetScreenSize(int32_t& width, int32_t& height)
{
    width = WINDOW_WIDTH;
    height = WINDOW_HEIGHT;
}
bool OpenGameWindow(const std::string&, int32_t, int32_t, std::string& reason)
{
    reason = "the null backend has no window";
    return false;
}
void CloseGameWindow()
{}
void SetWindowTitle(const std::string&)
{}
void MoveGameWindow(int32_t, int32_t)
{}
void SetWindowIcon(const RGBValue*)
{}
void ShowErrorText(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}
void PresentWindowRect(int32_t, int32_t, int32_t, int32_t)
{}
