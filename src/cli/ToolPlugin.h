#pragma once

#include <string_view>

#include "base/Result.h"

namespace orvex::tool {

// Loads a plugin of the tool by its file name: from beside the tool's executable (as the build
// tree has it), else from the tool's own library folder of the installation (the folder
// ORVEX_TOOL_PLUGIN_FOLDER names from the executable's). It is never searched for along a
// path or found through the environment, and a file that another user owns, or that anyone
// may change, is refused, so that no other file can stand in for it. The plugin stays loaded
// for the rest of the run. Gives the handle for dlsym.
Result<void*> LoadToolPlugin(std::string_view file);

}  // namespace orvex::tool
