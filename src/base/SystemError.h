#pragma once

#include <string>
#include <system_error>

#include "base/Result.h"

namespace orvex {

// The kind of failure a system error code (errno) stands for.
ErrorKind KindOfSystemError(int code);

// Describes the last system error for a message: "No such file or directory".
std::string SystemError();

// A failure made of what was being done and the last system error: "cannot write x: ...".
Failure SystemFailure(const std::string& what);
Failure SystemFailure(const std::string& what, const std::error_code& error);

}  // namespace orvex
