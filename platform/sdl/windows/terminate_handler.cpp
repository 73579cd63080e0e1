// The end of the exe on an exception that nothing caught: a line on the
// error output and an abort, as the C++ runtime's own handler ends it, but
// without the runtime's demangler of type names that its handler links in
// (some 45 KB of the exe). The game's link asks for it by name
// (cmake/platforms/windows.cmake), so that it is taken from the backend's
// library before the runtime is searched.
#include <cstdio>
#include <cstdlib>
#include <exception>

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the runtime's own name, replaced
namespace __gnu_cxx {
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the runtime's own name, replaced
void __verbose_terminate_handler()
{
    std::fputs("glimbo: ended by an exception that nothing caught\n", stderr);
    std::abort();
}
}  // namespace __gnu_cxx
