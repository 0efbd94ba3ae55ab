#pragma once

#include <string>
#include <vector>

namespace orvex {

// What a reader of a font from elsewhere left out or changed to fit the font file: codes it
// could not place in 0 to 255, and one line per value it brought into range.
struct FontReadNotes {
    int skippedCodes = 0;
    std::vector<std::string> adjustments;
};

}  // namespace orvex
