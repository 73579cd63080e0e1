// Marks for tests that need what only some systems have: written at the top
// of the test, they skip it elsewhere with the reason, so the skip is counted
// and seen beside the test itself.
#pragma once
#include <gtest/gtest.h>

// In the browser build the test suites run in node, whose file system (the
// one the wasm program uses) can neither make special files (FIFOs, sockets,
// devices) nor tell them from plain files, and which has no table of
// processes to ask whether another copy still runs.
#ifdef __EMSCRIPTEN__
#define NEEDS_SPECIAL_FILES() GTEST_SKIP() << "node's file system has no special files"
#define NEEDS_PROCESS_TABLE() GTEST_SKIP() << "WebAssembly has no table of processes"
#else
#define NEEDS_SPECIAL_FILES() static_cast<void>(0)
#define NEEDS_PROCESS_TABLE() static_cast<void>(0)
#endif

// Windows makes symbolic links only for an administrator (or in developer
// mode), and Wine 8 makes none at all ("Function not implemented");
// tests/windows/windows_files_test.cpp keeps a linked settings file where
// the system makes a link.
#ifdef _WIN32
#define NEEDS_LINKS() GTEST_SKIP() << "links are an administrator's on Windows, and Wine makes none"
#else
#define NEEDS_LINKS() static_cast<void>(0)
#endif
