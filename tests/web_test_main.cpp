// The test suite's entry point in the browser build, run by node. A few tests
// ask the operating system for what a WebAssembly program does not get there,
// and are left out:
// - special files (FIFOs, sockets, devices): node's file system, which the
//   wasm program uses, can neither make them nor tell them from plain files;
// - whether another process still runs: there is no process table to ask.
// (The memory-block statistics test needs glibc and is not compiled there.)
#include <emscripten.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

// The tests name their folders by the process number, and CTest runs them in
// parallel, each in a node process of its own; Emscripten's own getpid gives
// every one the same number, node's tells them apart.
extern "C" pid_t getpid()
{
    return EM_ASM_INT({ return process.pid; });
}

namespace {

const char* const LEFT_OUT = "FileSafetyTest.SettingsFileThatIsNoPlainFileCountsAsNone:"
                             "FileSafetyTest.SpecialFileNamedLikeAnEffectIsFatalAndLosesNothing:"
                             "FileSafetyTest.StaleTemporaryFilesGoAtStart";

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Added to whatever filter was asked for, listing included.
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    GTEST_FLAG_SET(filter, filter + LEFT_OUT);
    return RUN_ALL_TESTS();
}
