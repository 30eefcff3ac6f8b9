// The console host's session: the loaded library, the terminal and the command table.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <win/types.h>

class MoApDocument;
class OdDbDatabase;

namespace console {

class Session;

// A console command: its arguments (the words after the name) and the session.
using Command = std::function<void(Session&, const std::vector<std::wstring>& args)>;

struct CommandInfo {
    std::wstring usage;
    std::wstring summary;
    Command run;
};

class Session {
  public:
    Session(std::istream& in, std::ostream& out, std::filesystem::path stateFolder);
    ~Session();

    // Loads the library and sends it the load message; false (with a message) on failure.
    bool start();
    // Reads commands until the input ends or "quit"; returns the process exit code.
    int run();

    // The library's exported function of that name, or null.
    void* librarySymbol(const char* name) const;
    // The drawing of the current document.
    OdDbDatabase* drawing() const { return m_drawing; }
    // Prints text on the console after anything the command line has shown.
    void print(const std::wstring& text);

  private:
    // echo: show the line when the input is not a terminal (the terminal shows it itself).
    std::optional<std::wstring> readLine(bool echo = true);
    void flushScreen();
    void write(const std::string& bytes);
    void openState();
    void mapDrives();
    void checkSettings();
    void reportSettingsProblem(const std::string& message);
    int exitCode() const { return m_settingsFailed ? 1 : 0; }

    std::istream& m_in;
    std::ostream& m_out;
    bool m_echo;
    bool m_atLineStart = true;
    std::filesystem::path m_stateFolder;
    bool m_settingsFailed = false;
    std::size_t m_failedCommits = 0;
    HMODULE m_library = nullptr;
    OdDbDatabase* m_drawing = nullptr;
    MoApDocument* m_document = nullptr;
    std::size_t m_shown = 0;
};

}  // namespace console
