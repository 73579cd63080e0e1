/*
 * Allocates and frees through references to the pointers themselves, so FreeBlock can null what it
 * frees, repeated frees do nothing and AllocBlock can begin by freeing the old block.
 */
#include "graphics/memory_blocks.h"

#include "platform/memory.h"

uint8_t* TextStripBits = nullptr;
uint8_t* KeyboardStateBlock = nullptr;
uint8_t* FontTable = nullptr;
uint8_t* PaletteDescription = nullptr;
uint8_t* EditBuffer = nullptr;
uint8_t* ScratchBlock = nullptr;
uint8_t* SettingsBuffer = nullptr;

void AllocBlock(uint8_t*& variable, int32_t size)
{
    FreeBlock(variable);
    variable = size >= 1 ? GlobalAllocFixed(size) : nullptr;
}

void FreeBlock(uint8_t*& variable)
{
    if (variable)
        GlobalFreeFixed(variable);
    variable = nullptr;
}
