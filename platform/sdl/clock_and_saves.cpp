// The SDL backend's side of the real game's shared clock and files
// (platform/front/device.h): on the desktop a clock reading and a save
// need nothing more.
#include "platform/front/device.h"

void AfterClockReading()
{}

void KeepSavedFile(const std::string&)
{}
