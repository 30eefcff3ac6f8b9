#include "line_reader.h"

#include <histedit.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <utility>

namespace console {

namespace {

// Set by SIGINT; the read in progress (or the next one) is cancelled.
volatile sig_atomic_t g_interrupted = 0;

void onInterrupt(int) {
    g_interrupted = 1;
}

// No SA_RESTART: a read blocked on a pipe returns EINTR, so Ctrl-C cancels it at once.
void catchInterrupt() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool takeInterrupt() {
    const bool interrupted = g_interrupted != 0;
    g_interrupted = 0;
    return interrupted;
}

constexpr char kEscape = '\x1b';

// The terminal's modes before the host changed them, put back however the host ends.
termios g_savedModes{};
bool g_modesSaved = false;

void restoreModes() {
    if (g_modesSaved) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &g_savedModes);
    }
}

void onTerminate(int signal) {
    restoreModes();
    ::signal(signal, SIG_DFL);
    raise(signal);
}

// The editor prints its prompt a moment before it takes the terminal over; with the
// terminal's own echo off, what is typed in that moment is shown once, by the editor.
void stopTerminalEcho() {
    if (tcgetattr(STDIN_FILENO, &g_savedModes) != 0) {
        return;
    }
    g_modesSaved = true;
    termios modes = g_savedModes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    std::signal(SIGTERM, onTerminate);
}

ReadLine lineOf(std::string text) {
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    if (text.size() == 1 && text[0] == kEscape) {
        return {ReadLine::Kind::cancelled, {}};
    }
    return {ReadLine::Kind::text, std::move(text)};
}

}  // namespace

struct LineReader::Editor {
    EditLine* line = nullptr;
    History* past = nullptr;  // the history of lines entered
    std::string prompt;
    bool cancelled = false;

    static const char* promptOf(EditLine* line) {
        Editor* editor = nullptr;
        el_get(line, EL_CLIENTDATA, &editor);
        return editor->prompt.c_str();
    }

    // Bound to Ctrl-C: ends the read with the line given up.
    static unsigned char cancel(EditLine* line, int) {
        Editor* editor = nullptr;
        el_get(line, EL_CLIENTDATA, &editor);
        editor->cancelled = true;
        return CC_EOF;
    }

    Editor() {
        line = el_init("plinthos-host", stdin, stdout, stderr);
        past = history_init();
        HistEvent event;
        history(past, &event, H_SETSIZE, 500);
        history(past, &event, H_SETUNIQUE, 1);
        el_set(line, EL_CLIENTDATA, this);
        el_set(line, EL_EDITOR, "emacs");
        el_set(line, EL_PROMPT, &Editor::promptOf);
        el_set(line, EL_HIST, history, past);
        // While a line is edited Ctrl-C arrives as a character, not as SIGINT.
        el_set(line, EL_SETTY, "-d", "-isig", nullptr);
        // Between reads the editor puts the terminal's echo back on unless told otherwise.
        el_set(line, EL_SETTY, "-x", "-echo", nullptr);
        // The wide form keeps the names as given; the narrow one copies them and never frees
        // the copies.
        el_wset(line, EL_ADDFN, L"plinthos-cancel", L"cancel the line", &Editor::cancel);
        el_set(line, EL_BIND, "^C", "plinthos-cancel", nullptr);
    }
    ~Editor() {
        el_end(line);
        history_end(past);
    }
};

LineReader::LineReader() {
    catchInterrupt();
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        // libedit reads and shows multibyte characters by the locale.
        std::setlocale(LC_CTYPE, "");
        stopTerminalEcho();
        m_editor = std::make_unique<Editor>();
    }
}

LineReader::~LineReader() {
    m_editor.reset();
    restoreModes();
}

ReadLine LineReader::read(const std::string& prompt) {
    if (!m_editor) {
        return readPlain();
    }
    takeInterrupt();  // a Ctrl-C while no line was read belongs to nothing now
    m_editor->prompt = prompt;
    m_editor->cancelled = false;
    int count = 0;
    const char* text = el_gets(m_editor->line, &count);
    if (m_editor->cancelled) {
        el_reset(m_editor->line);
        return {ReadLine::Kind::cancelled, {}};
    }
    if (text == nullptr || count <= 0) {
        return {ReadLine::Kind::end, {}};
    }
    std::string line(text, static_cast<std::size_t>(count));
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    if (!line.empty()) {
        HistEvent event;
        history(m_editor->past, &event, H_ENTER, line.c_str());
    }
    return lineOf(std::move(line));
}

ReadLine LineReader::readPlain() {
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return lineOf(std::move(line));
        }
        if (m_ended) {
            // A last line without its line end still counts.
            if (m_pending.empty()) {
                return {ReadLine::Kind::end, {}};
            }
            return lineOf(std::exchange(m_pending, {}));
        }
        if (takeInterrupt()) {
            m_pending.clear();
            return {ReadLine::Kind::cancelled, {}};
        }
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (n > 0) {
            m_pending.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            m_ended = true;
        }
    }
}

}  // namespace console
