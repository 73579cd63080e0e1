// Sound playback never reports anything: the audio libraries under SDL are
// kept from writing on stderr when there is no device to open.
#pragma once

// Called before SDL's audio starts; once is enough for the whole run.
void QuietAudioLibraries();
