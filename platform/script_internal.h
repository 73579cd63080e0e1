// Hooks between the scripted platform and the other platform services.
#pragma once
#include <cstdint>
#include <string>
#include "platform/messages.h"

void RecordScriptedSound(const std::string& path, uint32_t flags);
int32_t ScriptedSyncSoundMs();
std::string ScriptedProgramPath();
bool TakeScriptedMessage(Message& message);
void ScriptedIdleWait(int32_t milliseconds);
void ScriptedScreenSize(int32_t& width, int32_t& height);
void NotifyWindowCopy(int32_t x, int32_t y, int32_t width, int32_t height);
void ResetInputDeviceState();
