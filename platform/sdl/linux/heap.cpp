// The C library's heap kept small (platform_differences.h).
#include <malloc.h>

#include "platform/sdl/platform_differences.h"

void ShareOneHeap()
{
    // glibc gives each thread that allocates a heap of its own (up to eight
    // a core), which keeps what the thread touched resident: the audio
    // helper's start of the sound driver alone leaves 300 kB in one. The
    // game's few threads seldom allocate at once: one heap serves them.
    mallopt(M_ARENA_MAX, 1);
}

void ReturnFreeHeap()
{
    // glibc gives back only the free end of its heap; the free pages
    // between blocks still in use stay resident until asked for.
    malloc_trim(0);
}
