#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::tool {

// The font files of an installed family, as the system's font configuration lists them (every
// style); none for a name it does not know. import reads one of them, so none may be its
// output.
std::vector<std::filesystem::path> FamilyFiles(const std::string& family);

}  // namespace orvex::tool
