// The program's fixed memory blocks, allocated once at start-up and freed at
// shutdown. Each pointer is null while its block is not allocated.
#pragma once
#include <cstdint>

constexpr int32_t TEXT_STRIP_BITS_SIZE = 1280;
constexpr int32_t KEYBOARD_STATE_SIZE = 266;
constexpr int32_t FONT_TABLE_SIZE = 4096;
constexpr int32_t PALETTE_DESCRIPTION_SIZE = 68;
constexpr int32_t EDIT_BUFFER_SIZE = 1040;
constexpr int32_t SCRATCH_BLOCK_SIZE = 1024;
constexpr int32_t SETTINGS_BUFFER_SIZE = 1000;

extern uint8_t* TextStripBits;
extern uint8_t* KeyboardStateBlock;
extern uint8_t* FontTable;
extern uint8_t* PaletteDescription;
extern uint8_t* EditBuffer;
extern uint8_t* ScratchBlock;
extern uint8_t* SettingsBuffer;

// Frees what `variable` holds, then allocates `size` bytes (uncleared) into
// it, or leaves it null when size <= 0.
void AllocBlock(uint8_t*& variable, int32_t size);
void FreeBlock(uint8_t*& variable);
