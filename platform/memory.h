// Fixed memory blocks.
#pragma once
#include <cstdint>

uint8_t* GlobalAllocFixed(int32_t size);
void GlobalFreeFixed(uint8_t* block);
