// Window messages and keyboard state.
//
// The window system's events are translated into messages of the kinds the
// game knows, with the game's message numbers. Key messages carry the virtual
// key and the PC scan code (set 1); the keyboard state that key translation
// needs is kept here from the messages themselves as they are taken.
#pragma once
#include <cstdint>

enum MessageKind : int32_t {
    MSG_NONE = 0,
    WM_PAINT = 0x0F,
    WM_CLOSE = 0x10,
    WM_NCMOUSEMOVE = 0xA0,
    WM_NCLBUTTONDOWN = 0xA1,
    WM_KEYDOWN = 0x100,
    WM_KEYUP = 0x101,
    WM_SYSKEYDOWN = 0x104,
    WM_SYSKEYUP = 0x105,
    WM_SYSCOMMAND = 0x112,
    WM_MOUSEMOVE = 0x200,
    WM_LBUTTONDOWN = 0x201,
    WM_LBUTTONUP = 0x202,
    WM_LBUTTONDBLCLK = 0x203,
    WM_RBUTTONDOWN = 0x204,
    WM_RBUTTONUP = 0x205,
    WM_RBUTTONDBLCLK = 0x206,
};

constexpr int32_t SC_CLOSE = 0xF060;
constexpr int32_t HTCLOSE = 20;

// Virtual keys the game names.
// clang-format off
enum VirtualKey : int32_t {
    VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04,
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
    VK_CONTROL = 0x11, VK_MENU = 0x12, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
    VK_DOWN = 0x28, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_NUMPAD4 = 0x64,
    VK_NUMPAD6 = 0x66, VK_DECIMAL = 0x6E, VK_F1 = 0x70, VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
};
// clang-format on

// The text of a key message: the key tables give its character.
constexpr int32_t KEY_TEXT_FROM_TABLES = -1;

struct Message {
    int32_t kind;
    int32_t wparam;  // key messages: virtual key; WM_SYSCOMMAND: command;
                     // WM_NC*: hit-test code
    int32_t lparam;  // mouse messages: x in the low word, y in the high word;
                     // key messages: scan code in bits 16..23
    // WM_KEYDOWN: the code page 437 character (the game's 8-bit set, its
    // font's) that the keyboard layout typed with the key; 0 when it typed
    // none (or one outside that set), so that
    // the tables give only control characters (Enter, Tab, Ctrl+letter);
    // KEY_TEXT_FROM_TABLES when the window system reports no text at all.
    int32_t text = KEY_TEXT_FROM_TABLES;
};

// Takes the next pending message without waiting. Returns false when none.
bool PeekMessage(Message& message);

// Waits until a message is pending or `milliseconds` have passed, giving
// the processor away meanwhile; IDLE_WAIT_FOREVER waits for a message
// however long it takes.
constexpr int32_t IDLE_WAIT_FOREVER = -1;
void IdleWait(int32_t milliseconds);

// Scan code that belongs to a virtual key (map type 0).
int32_t MapVirtualKey(int32_t virtual_key, int32_t map_type);

// The 256 key-state bytes: bit 7 set = key down, bit 0 = toggled (Caps Lock).
void GetKeyboardState(uint8_t* state);

// Character of a key in code page 437, given the keyboard state: the
// text of the key message last taken, or else the key tables' character.
// Writes it to result[0] and returns 1, or returns 0 when the key gives none.
int32_t ToAscii(int32_t virtual_key, int32_t scan_code, const uint8_t* state, uint8_t* result, int32_t flags);

// State of a mouse button now: bit 15 set (negative) when held.
int16_t GetAsyncKeyState(int32_t virtual_key);

// The message box's entry field opens (true) or closes (false). A device
// without a keyboard of its own shows its screen keyboard while it is open;
// where a keyboard is always there this does nothing.
void SetTextEntryOpen(bool open);
