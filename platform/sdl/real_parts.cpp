// The SDL backend's side of the real game's shared clock and files
// (platform/real/real_parts.h): on the desktop a clock reading and a save
// need nothing more.
#include "platform/real/real_parts.h"

void AfterClockReading()
{}

void KeepSavedFile(const std::string&)
{}
