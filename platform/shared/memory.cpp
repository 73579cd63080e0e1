/*
 * Hands out uninitialised malloc blocks, null for sizes below 1 or failure.
 */
#include "platform/memory.h"

#include <cstdlib>

uint8_t* GlobalAllocFixed(int32_t size)
{
    return size >= 1 ? static_cast<uint8_t*>(std::malloc(size_t(size))) : nullptr;
}

void GlobalFreeFixed(uint8_t* block)
{
    std::free(block);
}
