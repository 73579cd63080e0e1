// Start-up preparation of the SOUNDS folder.
#pragma once
#include <cstdint>
#include <string>

void PrepareSoundDirectory();
int32_t DirectoryExists(const std::string& path);
void CollectSoundFiles(const std::string& pattern);
