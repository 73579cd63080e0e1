// The system's own header for the Windows translation units, and only for
// them: its macros would rename the game's own operations (DeleteFile
// becomes DeleteFileW), so those that meet the game's names are undone here.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After it, which it needs: the files' access lists.
#include <aclapi.h>

#undef DeleteFile
#undef PeekMessage
#undef DrawText
#undef MapVirtualKey
#undef CreateFile
