// How StartScriptedPlatform resets the scripted backend's other services.
#pragma once

void ResetScriptedWindow();
void ResetScriptedSound();
