// plinthos-host: loads the library, opens the built-in drawing, and runs commands typed on
// the terminal or piped in (`printf 'help\n' | plinthos-host`).
//
//   plinthos-host [--state <folder>]
//
// The state folder keeps what persists between runs (the registry); by default
// $XDG_STATE_HOME/plinthos-host, else ~/.local/state/plinthos-host.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "console.h"

namespace {

std::filesystem::path defaultStateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
        return std::filesystem::path(state) / "plinthos-host";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "state" / "plinthos-host";
    }
    return std::filesystem::current_path() / ".plinthos-host";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path state = defaultStateFolder();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            state = argv[++i];
        } else {
            std::cerr << "usage: plinthos-host [--state <folder>]\n";
            return 2;
        }
    }
    console::Session session(std::cin, std::cout, state);
    if (!session.start()) {
        return 1;
    }
    return session.run();
}
