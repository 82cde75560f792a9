/*
 * Turns the command line into one call of a command runner and hands its result back as the exit
 * code. The first word picks the command; a runner gets the words after it, except where play's
 * own options or a level file stand in the command's place. Help and version are answered here,
 * and an unknown word ends in an error with the help text.
 */
#include "app/ContentFolder.h"
#include "cli/AssetsCommand.h"
#include "cli/SimCommand.h"
#include "cli/SolveCommand.h"
#include "platform/sdl/ContactSheet.h"
#include "platform/sdl/PlayCommand.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

void printHelp() {
    std::cout << "Cryptvigil 2 " << CRYPTVIGIL_VERSION << "\n"
              << "usage: cryptvigil [COMMAND] [OPTIONS]\n\n"
              << "  play [LEVEL.json | --level N] [--frames N] [--screenshot FILE.png]\n"
              << "           play in a window (the default command; its options and a level\n"
              << "           file also work without the word play)\n"
              << "  sim LEVEL.json [--moves SCRIPT] [--trace]\n"
              << "           play a level headless and print its state as one JSON object.\n"
              << "           SCRIPT letters: L R U D swipe, T throw a stake, Z undo, V revive;\n"
              << "           white space and commas are ignored. --trace writes a line per turn\n"
              << "           to stderr.\n"
              << "  solve LEVEL.json [--cross] [--max-states N] [--one-stake] [--progress]\n"
              << "           search for a shortest move script that finishes the level\n"
              << "           (--cross: and collects its cross; --one-stake: throws only while\n"
              << "           no stake is in the air, much faster; --progress: a line per depth)\n"
              << "  assets [--check | --usage | --sheet FILE.png]\n"
              << "           list the content (templates, animations, sounds), report what is\n"
              << "           missing, or draw a contact sheet of every animation\n"
              << "  --help, --version\n";
}

int runAssets(const std::vector<std::string>& p_args) {
    // Only --sheet with exactly one file name is handled here; other forms, a lone --sheet among
    // them, go on to runAssetsCommand.
    if (p_args.size() == 2 && p_args[0] == "--sheet") {
        std::string l_error;
        if (cv::writeContactSheet(cv::contentFolder(), p_args[1], &l_error)) return 0;
        std::cerr << "cryptvigil assets: cannot write " << p_args[1] << ": " << l_error << "\n";
        return 1;
    }
    return cv::runAssetsCommand(p_args, cv::contentFolder(), std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    // argv[0] is the program itself, so the words start at argv + 1.
    std::vector<std::string> l_args(argv + 1, argv + argc);
    // No words at all means play with no options; past this point front() and begin() + 1 are
    // valid.
    if (l_args.empty()) return cv::runPlayCommand({});
    const std::string l_command = l_args.front();
    std::vector<std::string> l_rest(l_args.begin() + 1, l_args.end());
    if (l_command == "--help" || l_command == "-h" || l_command == "help") {
        printHelp();
        return 0;
    }
    if (l_command == "--version") {
        std::cout << "cryptvigil " << CRYPTVIGIL_VERSION << "\n";
        return 0;
    }
    if (l_command == "play") return cv::runPlayCommand(l_rest);
    // Play's own options and a level file need no command word in front of them.
    bool l_playOption = l_command == "--level" || l_command == "--frames" || l_command == "--screenshot";
    // The whole list goes on here, as its first word is already an option or the file: "--level 3"
    // must reach play with both words.
    if (l_playOption || l_command.ends_with(".json")) return cv::runPlayCommand(l_args);
    if (l_command == "sim") return cv::runSimCommand(l_rest, cv::contentFolder(), std::cout, std::cerr);
    if (l_command == "solve") return cv::runSolveCommand(l_rest, cv::contentFolder(), std::cout, std::cerr);
    if (l_command == "assets") return runAssets(l_rest);
    // The error goes to stderr but the help to stdout, and the exit code 2 differs from the 1 of a
    // failed sheet.
    std::cerr << "cryptvigil: unknown command " << l_command << " (try --help)\n";
    printHelp();
    return 2;
}
