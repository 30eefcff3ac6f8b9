#include "console.h"

#include <iostream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

#include <win/current_directory.h>
#include <win/last_error.h>
#include <win/module.h>

#include <sdk/db_database.h>

#include "builtin_drawing.h"
#include "command_table.h"
#include "commands/system_variables.h"
#include "drawing_picks.h"
#include "hostsim/documents.h"
#include "hostsim/scripted_command_line.h"
#include "hostsim/transcript.h"
#include "shown_text.h"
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

Session::Session(std::ostream& out, std::filesystem::path stateFolder)
    : m_out(out), m_stateFolder(std::move(stateFolder)) {}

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
    mapDrives();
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
    m_document =
        hostsim::addDocument(std::wstring(kBuiltinDrawingFolder) + kBuiltinDrawingName, m_drawing);
    hostsim::setCurrentDocument(m_document);
    publishDrawingName();
    storeModelSpaceExtents(*m_drawing);

    // The library's inputs read the terminal once the scripted queue is empty; at a
    // selection a typed point picks what lies under it.
    hostsim::setAnswerSource(
        [this](const hostsim::InputRecord& input) -> std::optional<hostsim::Answer> {
            bool cancelled = false;
            auto line = readAnswer(cancelled);
            if (cancelled || !line) {
                return hostsim::Answer::cancel();  // so does the end of the input
            }
            if (line->empty()) {
                return hostsim::Answer::enter();
            }
            const bool selecting =
                input.function == "moedSSGet" || input.function == "CWySSGet::ssget";
            if (selecting && m_drawing) {
                if (auto pick = pickAt(*m_drawing, *line)) {
                    // The host echoes no pick; show what was typed as a terminal would.
                    if (!m_reader.editing()) {
                        write(winsim::narrow(*line));
                    }
                    return pick;
                }
            }
            return hostsim::Answer::typed(*line);
        });
    // A prompt's last line waits for the line editor, which shows it itself; printed before
    // the editor takes over the terminal, what is typed early would be echoed twice.
    hostsim::setTranscriptListener([this](const hostsim::TranscriptEntry& entry) {
        flushScreen(entry.kind == hostsim::TranscriptEntry::Kind::prompt);
    });
    return true;
}

// The library sees only the host's own places, on drives that read the same on every machine:
// W: is the folder it was started in (and its current directory), H: the folder of its
// executable, S: its state folder. The loader gives the library's own folder a drive.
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
    const std::filesystem::path state = std::filesystem::absolute(m_stateFolder, error);
    if (!error && std::filesystem::is_directory(state, error)) {
        winsim::paths::mapDrive(L'S', state.lexically_normal().string());
    }
}

void* Session::librarySymbol(const char* name) const {
    return m_library ? reinterpret_cast<void*>(GetProcAddress(m_library, name)) : nullptr;
}

ReadLine Session::readTyped(const std::string& prompt, bool echo) {
    ReadLine line = m_reader.read(prompt);
    if (line.kind != ReadLine::Kind::text) {
        return line;
    }
    if (m_reader.editing()) {
        // The terminal showed the answer and its line end.
        m_atLineStart = true;
        m_lineEndShown = true;
    } else if (echo) {
        write(line.text);
    }
    return line;
}

// The command line echoes a library prompt's answer itself; on a terminal the user has
// seen it typed, so that echo is not shown again.
std::optional<std::wstring> Session::readAnswer(bool& cancelled) {
    flushScreen(true);
    const ReadLine line = readTyped(shownText(std::exchange(m_heldPrompt, {})), false);
    cancelled = line.kind == ReadLine::Kind::cancelled;
    if (line.kind != ReadLine::Kind::text) {
        return std::nullopt;
    }
    std::wstring text = winsim::widen(line.text);
    if (m_reader.editing()) {
        m_typedEcho = text;
    }
    return text;
}

std::optional<std::wstring> Session::ask(const std::wstring& prompt, bool& cancelled) {
    std::string held;
    if (m_reader.editing()) {
        const std::size_t lineEnd = prompt.rfind(L'\n');
        const std::size_t start = lineEnd == std::wstring::npos ? 0 : lineEnd + 1;
        print(prompt.substr(0, start));
        held = shownText(winsim::narrow(prompt.substr(start)));
    } else {
        print(prompt);
    }
    const ReadLine line = readTyped(held, true);
    cancelled = line.kind == ReadLine::Kind::cancelled;
    if (line.kind != ReadLine::Kind::text) {
        return std::nullopt;
    }
    return winsim::widen(line.text);
}

// A line at "Command: "; nullopt at the end of input. Ctrl-C gives up the line.
std::optional<std::wstring> Session::readCommand() {
    for (;;) {
        std::string prompt;
        if (m_reader.editing()) {
            print(L"\n");
            prompt = "Command: ";
        } else {
            print(L"\nCommand: ");
        }
        const ReadLine line = readTyped(prompt, true);
        if (line.kind == ReadLine::Kind::end) {
            return std::nullopt;
        }
        if (line.kind == ReadLine::Kind::cancelled) {
            write("*Cancel*\n");
            continue;
        }
        // At "Command: " the line end belongs to the answer, on a terminal as in a pipe.
        m_lineEndShown = false;
        if (!m_reader.editing()) {
            write("\n");
        }
        return winsim::widen(line.text);
    }
}

void Session::flushScreen(bool holdPrompt) {
    // The screen text only grows while the session runs; show what is new.
    const std::wstring screen = hostsim::screenText();
    std::wstring added = screen.size() > m_shown ? screen.substr(m_shown) : std::wstring();
    m_shown = screen.size();
    if (!m_typedEcho.empty() && added.rfind(m_typedEcho, 0) == 0) {
        added.erase(0, m_typedEcho.size());
    }
    if (!added.empty()) {
        m_typedEcho.clear();
    }
    std::string text = std::exchange(m_heldPrompt, {}) + winsim::narrow(added);
    if (holdPrompt && m_reader.editing()) {
        const std::size_t lineEnd = text.rfind('\n');
        const std::size_t start = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        m_heldPrompt = text.substr(start);
        text.resize(start);
    }
    write(text);
    m_out.flush();
}

void Session::write(const std::string& bytes) {
    if (bytes.empty()) {
        return;
    }
    std::string_view text = bytes;
    if (m_lineEndShown && text.front() == '\n') {
        text.remove_prefix(1);
    }
    m_lineEndShown = false;
    if (!text.empty()) {
        m_out << shownText(text);
        m_atLineStart = text.back() == '\n';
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

void Session::fail(const std::wstring& text) {
    print(text);
    m_commandFailed = true;
}

void Session::runLine(const std::wstring& line) {
    auto args = words(line);
    const std::wstring name = upper(args.front());
    args.erase(args.begin());
    const auto& commands = registeredCommands();
    if (auto it = commands.find(name); it != commands.end()) {
        m_lastCommand = line;
        it->second.run(*this, args);
    } else if (args.empty() && promptForVariable(*this, name)) {
        m_lastCommand = line;
    } else {
        fail(L"Unknown command \"" + name + L"\". Type help for the list.\n");
    }
    flushScreen();
    checkSettings();
}

int Session::run() {
    for (;;) {
        auto line = readCommand();
        if (!line) {
            print(L"\n");
            return exitCode();
        }
        if (!m_out) {
            return 1;  // the output is gone (a closed pipe): nobody sees the answers
        }
        auto args = words(*line);
        if (args.empty()) {
            // Enter repeats the last command.
            if (!m_lastCommand.empty()) {
                m_commandFailed = false;
                runLine(m_lastCommand);
            }
            continue;
        }
        const std::wstring name = upper(args.front());
        if (name == L"QUIT" || name == L"EXIT") {
            m_commandFailed = false;
            return exitCode();
        }
        m_commandFailed = false;
        runLine(*line);
    }
}

}  // namespace console
