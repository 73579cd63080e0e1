// Ending the program on a failure.
#pragma once
#include <cstdint>
#include <string>

// Shows "what" with the negated operating-system error code and ends the
// process at once, without shutdown.
[[noreturn]] void FatalError(const std::string& what, int32_t negated_code);
