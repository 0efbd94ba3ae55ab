#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/Result.h"
#include "base/SystemError.h"

namespace orvex {

// count letters, each drawn uniformly from 'a' to 'z'.
std::string RandomLetters(int count);

// Makes something under a name no file has yet, with no gap between choosing the name and
// making it: calls make(candidate) with names from candidate() (random letters drawn anew each
// time) until make succeeds (returns 0) or fails for another reason than the name being taken
// (returns that errno; EEXIST means "taken, try another"). Returns the name made, or a
// failure that says what was being done ("cannot make a backup of x: ...").
template <class Candidate, class Make>
Result<std::filesystem::path> MakeUnderFreeName(Candidate candidate, Make make,
                                                const std::string& what) {
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::filesystem::path name = candidate();
        const int error = make(name);
        if (error == 0) return name;
        if (error != EEXIST) {
            errno = error;
            return SystemFailure(what);
        }
    }
    return Result<std::filesystem::path>::Fail(what + ": no free name found");
}

}  // namespace orvex
