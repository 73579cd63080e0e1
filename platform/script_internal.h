// Hooks between the scripted platform and the other platform services.
#pragma once
#include <cstdint>
#include <string>

void RecordScriptedSound(const std::string& path, uint32_t flags);
int32_t ScriptedSyncSoundMs();
std::string ScriptedProgramPath();
