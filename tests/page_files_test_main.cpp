// The entry point of the system's file calls over the page's own files
// (platform/page/files.js), run by node: the page has no folder for
// temporary files, where the tests make theirs, so it is made first.
#include <gtest/gtest.h>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    mkdir("/tmp", 0777);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
