#pragma once

#include <functional>
#include <vector>

namespace CLI {
class App;
}

namespace orvex::tool {

// A command of the tool: its part of the command line and what it does once parsed, giving
// the exit status. The options it reads live in the closure.
struct Command {
    CLI::App* app = nullptr;
    std::function<int()> run;
};

Command AddInfoCommand(CLI::App& tool);
Command AddExtractCommand(CLI::App& tool);
Command AddInsertCommand(CLI::App& tool);
Command AddConvertCommand(CLI::App& tool);
Command AddRenderCommand(CLI::App& tool);
Command AddImportCommand(CLI::App& tool, int& argc, char** argv);
Command AddCheckCommand(CLI::App& tool);
Command AddMergeCommand(CLI::App& tool);
Command AddTransformCommand(CLI::App& tool);

}  // namespace orvex::tool
