// The test suites' entry point in the browser build, run by node. Tests that
// need what a WebAssembly program does not get there skip themselves
// (tests/platform_marks.h).
#include <emscripten.h>
#include <gtest/gtest.h>
#include <sys/types.h>

// The tests name their folders by the process number, and CTest runs them in
// parallel, each in a node process of its own; Emscripten's own getpid gives
// every one the same number, node's tells them apart.
extern "C" pid_t getpid()
{
    return EM_ASM_INT({ return process.pid; });
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
