/*
 * Turns the text of --codes into bytes through ParseCodeList, whose error becomes a UsageError
 * with the option named.
 */
#include "cli/CodesOption.h"

#include "cli/Tool.h"
#include "font/CodeList.h"

namespace orvex::tool {

std::vector<unsigned char> CodesOption(const std::string& list) {
    Result<std::vector<unsigned char>> codes = ParseCodeList(list);
    if (!codes) throw UsageError("--codes: " + codes.error());
    return std::move(codes).value();
}

}  // namespace orvex::tool
