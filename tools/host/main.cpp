// plinthos-host: loads the library, opens the built-in drawing, and runs commands typed on
// the terminal or piped in (`printf 'help\n' | plinthos-host`).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "command_table.h"
#include "console.h"
#include "winsim/text_encoding.h"

namespace {

// Kept apart from 1, so a script can tell a wrong option from a failed start.
constexpr int kUsageError = 2;

// $XDG_STATE_HOME/plinthos-host, else ~/.local/state/plinthos-host, else ./.plinthos-host.
std::filesystem::path defaultStateFolder() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
        return std::filesystem::path(state) / "plinthos-host";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "state" / "plinthos-host";
    }
    return std::filesystem::current_path() / ".plinthos-host";
}

// The command list comes from the command table as wide text, so it is narrowed before it joins
// the narrow stream.
void printHelp() {
    std::cout << "Usage: plinthos-host [--state=<folder>] [--help] [--version]\n"
                 "\n"
                 "Runs the library on a built-in drawing and reads commands from standard input,\n"
                 "typed on a terminal (with line editing and history) or piped in as a script.\n"
                 "Ctrl-C cancels the current prompt; an empty line repeats the last command;\n"
                 "a system variable's name shows its value and asks for a new one.\n"
                 "\n"
                 "Commands:\n"
              << winsim::narrow(console::commandListing())
              << "\n"
                 "Settings (the registry) are kept in registry.db in the state folder:\n"
                 "--state=<folder> when given, else $XDG_STATE_HOME/plinthos-host, else\n"
                 "~/.local/state/plinthos-host, else .plinthos-host in the current folder.\n"
                 "\n"
                 "Exit status: 0; 1 when settings could not be read or saved or the last command\n"
                 "failed; 2 for a wrong option.\n";
}

}  // namespace

// Options are handled left to right, and the first --help, --version or wrong option ends the
// program before a session exists. When --state is repeated, the last one wins.
int main(int argc, char** argv) {
    std::optional<std::filesystem::path> state;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<std::string_view> folder;
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            // PLINTHOS_VERSION must be a string literal, since it is joined to its neighbours at
            // compile time.
            std::cout << "plinthos-host " PLINTHOS_VERSION "\n";
            return 0;
        }
        // The next argument is taken as the folder whatever it looks like, and ++i keeps the loop
        // from reading it again as an option. A --state with nothing after it falls through to the
        // unknown option message.
        if (arg == "--state" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg.rfind("--state=", 0) == 0) {
            // 8 is the length of "--state=", so "--state=work" leaves "work".
            folder = arg.substr(8);
        } else {
            std::cerr << "plinthos-host: unknown option " << arg << "\n"
                      << "Usage: plinthos-host [--state=<folder>] [--help] [--version]\n";
            return kUsageError;
        }
        // folder is set here, because the branches that don't set it have returned. This catches
        // both "--state=" and an empty separate argument.
        if (folder->empty()) {
            std::cerr << "plinthos-host: the state folder must not be empty\n";
            return kUsageError;
        }
        state = std::filesystem::path(*folder);
    }
    // The default folder is worked out only when no --state was given.
    console::Session session(std::cout, state ? *state : defaultStateFolder());
    if (!session.start()) {
        return 1;
    }
    // The session's own result becomes the exit status.
    return session.run();
}
