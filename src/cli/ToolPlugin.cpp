/*
 * Finds a plugin beside the executable or in the installed folder, examines the opened file and
 * loads it through the same descriptor. PluginFolders gives the places and CheckOwner the verdict,
 * and LoadToolPlugin settles on the first file that opens, whether it then loads or fails.
 * LoadToolPluginOfBuild builds on that and asks the loaded plugin for its version before handing
 * out the handle. Failures travel as Result texts; nothing here prints.
 */
#include "cli/ToolPlugin.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/Tool.h"

namespace orvex::tool {

namespace {

// The folders a plugin is looked for in, the executable's own first.
std::vector<std::filesystem::path> PluginFolders() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the list is empty, so LoadToolPlugin tries nothing and its message
    // names no folder.
    if (error) return {};
    const std::filesystem::path folder = executable.parent_path();
    return {folder, (folder / ORVEX_TOOL_PLUGIN_FOLDER).lexically_normal()};
}

// Whether an open plugin file may be run: a regular file of root's or the user's own, which
// no other user may change.
Status CheckOwner(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return Status::Fail("it cannot be examined");
    if (!S_ISREG(status.st_mode)) return Status::Fail("it is not a file");
    if (status.st_uid != 0 && status.st_uid != ::geteuid())
        return Status::Fail("it belongs to another user");
    if (status.st_mode & S_IWOTH) return Status::Fail("any user may change it");
    return {};
}

}  // namespace

Result<void*> LoadToolPlugin(std::string_view file) {
    const std::vector<std::filesystem::path> folders = PluginFolders();
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / file;
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // A file that does not open counts as absent and the next folder is tried. Once one opens,
        // the loop returns in this round, so a refused plugin is not replaced by one from the
        // second folder.
        if (descriptor < 0) continue;
        // The file examined is the one loaded: through its open descriptor, which no rename
        // in between can change.
        const Status owner = CheckOwner(descriptor);
        void* handle = nullptr;
        if (owner) {
            const std::string opened = "/proc/self/fd/" + std::to_string(descriptor);
            handle = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        }
        ::close(descriptor);
        if (!owner)
            return Result<void*>::Fail(DisplayName(path) +
                                       ": the plugin is refused: " + owner.error());
        // Tested after the refusal, which leaves handle null too: without a dlopen failure dlerror
        // may give null, which must not be added to a string.
        if (handle == nullptr)
            return Result<void*>::Fail(DisplayName(path) +
                                       ": the plugin cannot be loaded: " + ::dlerror());
        return handle;
    }
    std::string looked;
    for (const std::filesystem::path& folder : folders)
        looked += (looked.empty() ? "" : " or ") + DisplayName(folder);
    return Result<void*>::Fail(std::string(file) + " is not installed" +
                               (looked.empty() ? std::string() : " in " + looked));
}

Result<void*> LoadToolPluginOfBuild(std::string_view file, const char* versionName,
                                    const std::string& version) {
    Result<void*> plugin = LoadToolPlugin(file);
    if (!plugin) return plugin;
    using VersionFunction = const char* (*)();
    const auto versionOf = reinterpret_cast<VersionFunction>(::dlsym(plugin.value(), versionName));
    if (versionOf == nullptr)
        return Result<void*>::Fail(std::string(file) + " is no plugin of this tool");
    // Compares the texts, as `version` is a std::string, so the function must return a terminated
    // string and not null.
    if (versionOf() != version)
        return Result<void*>::Fail(std::string(file) + " belongs to another build of the tool (" +
                                   versionOf() + ", the tool is " + version +
                                   "); install them together");
    return plugin;
}

}  // namespace orvex::tool
