// The console host's session: the loaded library, the terminal and the command table.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <win/types.h>

#include "line_reader.h"

class MoApDocument;
class OdDbDatabase;

namespace console {

class Session;

// A console command: its arguments (the words after the name) and the session. A command
// that cannot do what was asked says why with Session::fail.
using Command = std::function<void(Session&, const std::vector<std::wstring>& args)>;

struct CommandInfo {
    std::wstring usage;
    std::wstring summary;
    Command run;
};

class Session {
  public:
    // stateFolder empty: settings are kept in memory only.
    Session(std::ostream& out, std::filesystem::path stateFolder);
    ~Session();

    // Loads the library and sends it the load message; false (with a message) on failure.
    bool start();
    // Reads commands until the input ends or "quit"; returns the process exit code: 1 when
    // settings could not be read or saved or the last command failed, else 0.
    int run();

    // The library's exported function of that name, or null.
    void* librarySymbol(const char* name) const;
    // The drawing of the current document.
    OdDbDatabase* drawing() const { return m_drawing; }
    // Prints text on the console after anything the command line has shown.
    void print(const std::wstring& text);
    // Prints why the command failed; the command counts as failed.
    void fail(const std::wstring& text);
    // Asks on the console itself, not through the library's command line, so an answer may
    // be of any length. nullopt at the end of input or (with `cancelled`) on Ctrl-C.
    std::optional<std::wstring> ask(const std::wstring& prompt, bool& cancelled);

  private:
    std::optional<std::wstring> readCommand();
    std::optional<std::wstring> readAnswer(bool& cancelled);
    // Reads a line after `prompt` (already shown when not editing) and notes what the
    // terminal showed of it; echo: write the line when not editing.
    ReadLine readTyped(const std::string& prompt, bool echo);
    // Shows what the command line added since the last call. With holdPrompt on a terminal,
    // the last, unfinished line is kept in m_heldPrompt instead (the editor shows it).
    void flushScreen(bool holdPrompt = false);
    void write(const std::string& bytes);
    void runLine(const std::wstring& line);
    void openState();
    void mapDrives();
    void checkSettings();
    void reportSettingsProblem(const std::string& message);
    int exitCode() const { return m_settingsFailed || m_commandFailed ? 1 : 0; }

    std::ostream& m_out;
    LineReader m_reader;
    bool m_atLineStart = true;
    // On a terminal, the answer the user just typed (the command line echoes it again) and
    // the line end the terminal has already shown.
    std::wstring m_typedEcho;
    std::string m_heldPrompt;
    bool m_lineEndShown = false;
    std::filesystem::path m_stateFolder;
    bool m_settingsFailed = false;
    bool m_commandFailed = false;
    std::size_t m_failedCommits = 0;
    std::wstring m_lastCommand;
    HMODULE m_library = nullptr;
    OdDbDatabase* m_drawing = nullptr;
    MoApDocument* m_document = nullptr;
    std::size_t m_shown = 0;
};

}  // namespace console
