// Linked into the sanitized suites of a build whose programs run under an
// emulator, where LeakSanitizer cannot run: AddressSanitizer's own default,
// so that listing the suites' cases at build time, which no test's
// environment reaches, runs too.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
