// orvexfont-tool: the game's font and archive from the command line.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppInfo.h"
#include "cli/Commands.h"
#include "cli/Tool.h"

using namespace orvex::tool;

int main(int argc, char** argv) {
    const std::string version = std::string(kToolName) + " " + orvex::AppInfo::DottedVersion() +
                                " (" + orvex::AppInfo::Title() + ")";
    // Scripts ask for the version before anything else; it is answered before the commands'
    // table is built, as the parser would answer it.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << version << '\n';
        return kExitOk;
    }
    CLI::App tool(
        "Reads, converts, renders and imports the bitmap font of the Orvex games, as a "
        "font file or inside the game's archive (ress.hqr).",
        kToolName);
    tool.set_version_flag("--version", version);
    tool.require_subcommand(1);

    // The commands in the order the help lists them. A command line that names its command
    // first sets up only that command: setting up all of them takes longer than a short
    // command's work. Its parse, help and messages are the same either way.
    const std::pair<std::string_view, std::function<Command(CLI::App&)>> table[] = {
        {"info", AddInfoCommand},
        {"extract", AddExtractCommand},
        {"insert", AddInsertCommand},
        {"convert", AddConvertCommand},
        {"render", AddRenderCommand},
        {"import", [&](CLI::App& app) { return AddImportCommand(app, argc, argv); }},
        {"check", AddCheckCommand},
        {"merge", AddMergeCommand},
        {"transform", AddTransformCommand}};
    const auto isCommand = [&](std::string_view name) {
        return std::any_of(std::begin(table), std::end(table),
                           [&](const auto& entry) { return entry.first == name; });
    };
    const std::string_view named = argc > 1 && isCommand(argv[1]) ? argv[1] : "";
    std::vector<Command> commands;
    for (const auto& [name, add] : table)
        if (named.empty() || name == named) commands.push_back(add(tool));
    // "orvexfont-tool convert --version" as well as "orvexfont-tool --version".
    for (const Command& command : commands) command.app->set_version_flag("--version", version);

    // Set after the commands are made, so that their own help does not repeat it.
    tool.footer("A FILE of - is standard input or output; --from or --to gives its format.\nRun '" +
                std::string(kToolName) + " COMMAND --help' for the options of a command.");

    // The command's own help is the place to look after a mistake in its options.
    auto helpHint = [&] {
        for (const Command& command : commands)
            if (command.app->parsed())
                return std::string(kToolName) + " " + command.app->get_name() + " --help";
        return std::string(kToolName) + " --help";
    };
    if (argc > 1 && argv[1][0] != '-' && !isCommand(argv[1])) {
        std::cerr << kToolName << ": unknown command \"" << orvex::TerminalSafe(argv[1])
                  << "\"\nRun '" << helpHint() << "' for the commands.\n";
        return kExitUsage;
    }
    try {
        tool.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return tool.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return tool.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return tool.exit(version);
    } catch (const CLI::ParseError& error) {
        std::cerr << kToolName << ": " << orvex::TerminalSafe(ParserMessage(error.what()))
                  << "\nRun '" << helpHint() << "' for more information.\n";
        return kExitUsage;
    }

    try {
        for (const Command& command : commands)
            if (command.app->parsed()) return FinishStandardOutput(command.run());
    } catch (const UsageError& error) {
        std::cerr << kToolName << ": " << orvex::TerminalSafe(error.what()) << '\n';
        return kExitUsage;
    }
    return kExitUsage;
}
