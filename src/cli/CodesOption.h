#pragma once

#include <string>
#include <vector>

namespace orvex::tool {

// The codes an option's list gives ("32-126,0xA0-0xFF", see ParseCodeList). Throws
// UsageError naming --codes for an empty or malformed list.
std::vector<unsigned char> CodesOption(const std::string& list);

}  // namespace orvex::tool
