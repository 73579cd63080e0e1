// Whether a call ends the game, as the scripted backend's fatal error does
// (it throws ScriptedFatalError instead of ending the process), and with
// what message.
#pragma once
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

#include "platform/script/script.h"

// How a call ended: `ended` false when it returned.
struct FatalEnd {
    bool ended = false;
    int32_t code = 0;
    std::string what;
};

template <typename Call> FatalEnd EndOf(Call call)
{
    try {
        call();
    } catch (const ScriptedFatalError& error) {
        return FatalEnd{true, error.code, error.what};
    }
    return FatalEnd{};
}

// The call ends the game with the negated error `code` and a message that
// names each of `named`; with `code` 0, the call returns instead.
//   EXPECT_TRUE(GameEndsWith(-EACCES, "GLIMBO.CFG", [&] { SaveSettings(); }));
template <typename Call>
testing::AssertionResult GameEndsWith(int32_t code, std::initializer_list<std::string> named, Call call)
{
    FatalEnd end = EndOf(call);
    if (code == 0 && end.ended)
        return testing::AssertionFailure() << "the game ended with: " << end.what << " (" << end.code << ")";
    if (code == 0)
        return testing::AssertionSuccess();
    if (!end.ended)
        return testing::AssertionFailure() << "no fatal error: the call went on";
    if (end.code != code)
        return testing::AssertionFailure()
            << "the game ended with code " << end.code << ", not " << code << ": " << end.what;
    for (const std::string& name : named)
        if (end.what.find(name) == std::string::npos)
            return testing::AssertionFailure() << "the message does not name " << name << ": " << end.what;
    return testing::AssertionSuccess();
}

template <typename Call> testing::AssertionResult GameEndsWith(int32_t code, const std::string& named, Call call)
{
    return GameEndsWith(code, {named}, call);
}

// The call returns without ending the game.
template <typename Call> testing::AssertionResult GameGoesOn(Call call)
{
    return GameEndsWith(0, "", call);
}
