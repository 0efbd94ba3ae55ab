#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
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

// The same for a plugin that passes the tool's own types: its function versionName must give
// `version`, else it is of another build and refused.
Result<void*> LoadToolPluginOfBuild(std::string_view file, const char* versionName,
                                    const std::string& version);

// The version a plugin and the tool compare: the program's, and the sizes of the types they
// pass between them.
inline std::string PluginInterfaceVersion(std::initializer_list<std::size_t> sizes) {
    std::string version = std::to_string(ORVEX_VERSION_MAJOR) + "." +
                          std::to_string(ORVEX_VERSION_MINOR) + "." +
                          std::to_string(ORVEX_VERSION_REVISION);
    for (std::size_t size : sizes) version += " " + std::to_string(size);
    return version;
}

}  // namespace orvex::tool
