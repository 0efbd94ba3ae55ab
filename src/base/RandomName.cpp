#include "base/RandomName.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace orvex {

std::string RandomLetters(int count) {
    std::string letters;
    while (int(letters.size()) < count) {
        // Straight from the system's entropy: the names are drawn a few times per run, which
        // a seeded engine would cost more to set up than it saves.
        unsigned char bytes[32];
        const ssize_t got = getrandom(bytes, sizeof bytes, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            std::random_device device;
            for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
        }
        const std::size_t drawn = got > 0 ? std::size_t(got) : sizeof bytes;
        // Bytes from 234 up are dropped, so that every letter is as likely (234 = 9 x 26).
        for (std::size_t i = 0; i < drawn && int(letters.size()) < count; ++i)
            if (bytes[i] < 234) letters += char('a' + bytes[i] % 26);
    }
    return letters;
}

}  // namespace orvex
