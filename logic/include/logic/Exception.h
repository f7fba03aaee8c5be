// The base of the program's errors. Its message is the exact text the user
// is shown, so whatever catches an error needs nothing but this header.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace mergedemo {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    // The whole message; unlike what(), not cut at a NUL that a pasted text
    // carried into it.
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

} // namespace mergedemo
