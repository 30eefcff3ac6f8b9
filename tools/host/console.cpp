#include "console.h"

#include <unistd.h>

#include <iostream>
#include <istream>
#include <ostream>
#include <sstream>

#include <win/current_directory.h>
#include <win/last_error.h>
#include <win/module.h>

#include <sdk/db_database.h>

#include "builtin_drawing.h"
#include "command_table.h"
#include "hostsim/documents.h"
#include "hostsim/scripted_command_line.h"
#include "hostsim/transcript.h"
#include "text_case.h"
#include "winsim/paths.h"
#include "winsim/registry.h"
#include "winsim/text_encoding.h"

namespace console {

namespace {

using EntryPoint = int (*)(int, void*);

constexpr int kModuleLoaded = 1;
constexpr int kModuleUnloaded = 2;

std::vector<std::wstring> words(const std::wstring& line) {
    std::wistringstream in(line);
    std::vector<std::wstring> result;
    for (std::wstring w; in >> w;) {
        result.push_back(w);
    }
    return result;
}

}  // namespace

Session::Session(std::istream& in, std::ostream& out, std::filesystem::path stateFolder)
    : m_in(in), m_out(out), m_echo(!isatty(STDIN_FILENO)), m_stateFolder(std::move(stateFolder)) {}

Session::~Session() {
    hostsim::setAnswerSource(nullptr);
    hostsim::setTranscriptListener(nullptr);
    if (m_library) {
        if (auto entry = reinterpret_cast<EntryPoint>(librarySymbol("morxEntryPoint"))) {
            entry(kModuleUnloaded, m_library);
        }
        FreeLibrary(m_library);
    }
    if (m_document) {
        hostsim::removeDocument(m_document);
    }
    if (m_drawing) {
        m_drawing->release();
    }
    winsim::registry::detachStore();
}

// The registry lives in a database in the state folder, committed call by call; a text hive
// left by an earlier version is taken in once, when the database is new.
void Session::openState() {
    std::error_code error;
    std::filesystem::create_directories(m_stateFolder, error);
    if (error) {
        reportSettingsProblem("cannot make the state folder " + m_stateFolder.string() + " (" +
                              error.message() + "); settings of this run will not be kept");
        return;
    }
    const auto opening = winsim::registry::attachStore((m_stateFolder / "registry.db").string());
    if (!opening.problem.empty()) {
        reportSettingsProblem(opening.problem +
                              (opening.attached ? "" : "; settings of this run will not be kept"));
    }
    const std::filesystem::path oldHive = m_stateFolder / "registry.hive";
    if (opening.attached && opening.created && std::filesystem::exists(oldHive, error) &&
        !winsim::registry::load(oldHive.string())) {
        reportSettingsProblem("cannot read " + oldHive.string() + "; it is left as it is");
    }
}

void Session::reportSettingsProblem(const std::string& message) {
    std::cerr << "plinthos-host: " << message << "\n";
    m_settingsFailed = true;
}

// A change the library made that the database did not take is reported once it happens.
void Session::checkSettings() {
    const auto health = winsim::registry::storeHealth();
    if (health.failedCommits > m_failedCommits) {
        m_failedCommits = health.failedCommits;
        reportSettingsProblem("a setting could not be saved: " + health.lastError);
    }
}

bool Session::start() {
    openState();
    m_library = LoadLibraryW(L"plinthos.dll");
    if (!m_library) {
        std::cerr << "plinthos-host: cannot load plinthos.dll (error " << GetLastError() << ")\n";
        return false;
    }
    auto entry = reinterpret_cast<EntryPoint>(librarySymbol("morxEntryPoint"));
    if (!entry) {
        std::cerr << "plinthos-host: the library has no morxEntryPoint\n";
        return false;
    }
    // The packet names the module to the host's dynamic linker.
    entry(kModuleLoaded, m_library);

    // The built-in drawing is the one open document.
    m_drawing = buildBuiltinDrawing();
    hostsim::removeAllDocuments();
    m_document = hostsim::addDocument(L"C:\\Drawings\\Builtin.dwg", m_drawing);
    hostsim::setCurrentDocument(m_document);
    storeModelSpaceExtents(*m_drawing);
    mapDrives();

    // The library's inputs read the terminal once the scripted queue is empty.
    hostsim::setAnswerSource([this](const hostsim::InputRecord&) -> std::optional<hostsim::Answer> {
        flushScreen();
        auto line = readLine(false);  // the command line echoes the answer itself
        if (!line) {
            return std::nullopt;  // end of input cancels the prompt
        }
        return line->empty() ? hostsim::Answer::enter() : hostsim::Answer::typed(*line);
    });
    hostsim::setTranscriptListener([this](const hostsim::TranscriptEntry&) { flushScreen(); });
    return true;
}

// Two drives name the host's own places, so that what it shows of them reads the same on every
// machine: W: is the folder it was started in (and its current directory), H: the folder of its
// executable.
void Session::mapDrives() {
    std::error_code error;
    const std::filesystem::path started = std::filesystem::current_path(error);
    if (!error) {
        winsim::paths::mapDrive(L'W', started.string());
        SetCurrentDirectoryW(L"W:\\");
    }
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        winsim::paths::mapDrive(L'H', executable.parent_path().string());
    }
}

void* Session::librarySymbol(const char* name) const {
    return m_library ? reinterpret_cast<void*>(GetProcAddress(m_library, name)) : nullptr;
}

std::optional<std::wstring> Session::readLine(bool echo) {
    std::string bytes;
    if (!std::getline(m_in, bytes)) {
        return std::nullopt;
    }
    if (!bytes.empty() && bytes.back() == '\r') {
        bytes.pop_back();
    }
    if (m_echo && echo) {
        write(bytes + "\n");
    }
    return winsim::widen(bytes);
}

void Session::flushScreen() {
    // The screen text only grows while the session runs; show what is new.
    const std::wstring screen = hostsim::screenText();
    if (screen.size() > m_shown) {
        write(winsim::narrow(screen.substr(m_shown)));
        m_shown = screen.size();
    }
    m_out.flush();
}

void Session::write(const std::string& bytes) {
    if (!bytes.empty()) {
        m_out << bytes;
        m_atLineStart = bytes.back() == '\n';
    }
}

void Session::print(const std::wstring& text) {
    flushScreen();
    // Console messages start on a line of their own, also after an echoed answer.
    if (!m_atLineStart && !text.empty() && text.front() != L'\n') {
        write("\n");
    }
    write(winsim::narrow(text));
    m_out.flush();
}

int Session::run() {
    for (;;) {
        print(L"\nCommand: ");
        auto line = readLine();
        if (!line) {
            print(L"\n");
            return exitCode();
        }
        auto args = words(*line);
        if (args.empty()) {
            continue;
        }
        const std::wstring name = upper(args.front());
        args.erase(args.begin());
        if (name == L"QUIT" || name == L"EXIT") {
            return exitCode();
        }
        const auto& commands = registeredCommands();
        auto it = commands.find(name);
        if (it == commands.end()) {
            print(L"Unknown command \"" + name + L"\". Type help for the list.\n");
            continue;
        }
        it->second.run(*this, args);
        flushScreen();
        checkSettings();
    }
}

}  // namespace console
