// What the fuzz targets share: a failed check names itself and the input,
// then aborts, so that libFuzzer keeps the input as a crash reproducer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "logic/Numbers.h"

// The text is printed with bytes outside printable ASCII as \xNN.
[[noreturn]] inline void Fail(std::string_view what, std::string_view text = {})
{
    std::fprintf(stderr, "check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fprintf(stderr, "text (%zu bytes): \"", text.size());
    for (const unsigned char c : text.substr(0, 512)) {
        if (c >= 32 && c < 127 && c != '\\' && c != '"')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, text.size() > 512 ? "\" ...\n" : "\"\n");
    std::abort();
}

inline void Check(bool condition, std::string_view what, std::string_view text = {})
{
    if (!condition)
        Fail(what, text);
}

// The whole message, as the window shows it: Message(), which goes on past a
// NUL byte that a text carried in, where what() stops.
inline bool SameMessage(const mergedemo::Exception& e, std::string_view expected)
{
    return e.Message() == expected;
}
