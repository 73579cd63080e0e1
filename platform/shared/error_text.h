// How a failure's code reads in a message: "error -13: access denied".
#pragma once
#include <cstdint>
#include <string>

// The negated errno, and the cause in words where it is a common one (a
// full disk, a file in use, ...); the code alone otherwise.
std::string ErrorCodeText(int32_t negated_code);
