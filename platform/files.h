// File services. Every call that can fail returns 0 or more on success and
// the negated operating-system error code (errno) on failure.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t ATTR_READONLY = 0x01;
constexpr int32_t ATTR_HIDDEN = 0x02;
constexpr int32_t ATTR_SYSTEM = 0x04;
constexpr int32_t ATTR_DIRECTORY = 0x10;

struct FindData {
    std::string name;        // bare name of the entry found
    int32_t attributes = 0;  // ATTR_* bits
    void* search = nullptr;  // internal state of the search
    std::string directory;
    std::string pattern;
    int32_t mask = 0;
};

// Directory search. `path` is a directory plus a name pattern with '*' and
// '?', matched without regard to letter case. Returns 0 when an entry was
// found, -ENOENT when there are no (more) entries, another negated errno on
// failure. FindClose releases the search.
int32_t FindFirst(const std::string& path, int32_t attribute_mask, FindData& data);
int32_t FindNext(FindData& data);
void FindClose(FindData& data);

// The operations that change or read the disk. Each backend provides them:
// the real ones go straight to the system's (platform/system_files.h), the
// scripted one can make them fail as a full or broken disk would.
int32_t MakeDirectory(const std::string& path);
// Opens return a handle (>= 0).
int32_t OpenForReading(const std::string& path);
int32_t CreateForWriting(const std::string& path);   // create or truncate
int32_t ReadFile(int32_t handle, uint8_t* buffer, int32_t count);   // bytes read
int32_t WriteFile(int32_t handle, const uint8_t* buffer, int32_t count);
int32_t FlushFile(int32_t handle);   // to the disk
int32_t CloseFile(int32_t handle);
int32_t DeleteFile(const std::string& path);
int32_t RenameFile(const std::string& from, const std::string& to);

// The rest is the same for every backend.
int32_t FileLength(int32_t handle);
int32_t FileExists(const std::string& path);   // 1 regular file, 0 none

// Finds an existing path whose components match `path` below `base` without
// regard to letter case ("sounds/SLIDE.wav" finds "SOUNDS/slide.wav").
// Returns the real path, or base + path when nothing matches.
std::string ResolvePathIgnoringCase(const std::string& base, const std::string& path);

// Path of the running program file (provided by each backend).
std::string ProgramFilePath();
