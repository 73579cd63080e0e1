/*
 * Turns text into table bytes by treating every character that is not a digit as a separator,
 * stopping at the zero byte or a full table.
 */
#include "graphics/font_table.h"

#include "graphics/memory_blocks.h"

int32_t ReadFontTable(const char* stored_form, uint8_t* table)
{
    int32_t count = 0;
    const char* p = stored_form;
    while (*p && count < FONT_TABLE_SIZE) {
        if (*p < '0' || *p > '9') {
            p++;
            continue;
        }
        int32_t value = 0;
        while (*p >= '0' && *p <= '9')
            value = value * 10 + (*p++ - '0');
        table[count++] = uint8_t(value);
    }
    return count;
}
