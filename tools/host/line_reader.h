// Reading the lines the user types: with libedit's editing and history on a terminal, plain
// reads from a pipe or file. Ctrl-C cancels the line being read (Esc on a line of its own
// too), on a terminal and from a pipe alike; it never ends the program.
#pragma once

#include <memory>
#include <string>

namespace console {

struct ReadLine {
    enum class Kind { text, cancelled, end };
    Kind kind = Kind::end;
    std::string text;  // UTF-8, without the line end
};

class LineReader {
  public:
    // Edits on the terminal when both standard input and output are one.
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // True when the terminal shows what is typed (the caller must not echo it).
    bool editing() const { return m_editor != nullptr; }
    // Reads one line; on a terminal, `prompt` is shown before it (a pipe gets no prompt
    // from here: the caller has printed it).
    ReadLine read(const std::string& prompt);

  private:
    struct Editor;
    ReadLine readPlain();

    std::unique_ptr<Editor> m_editor;
    std::string m_pending;  // bytes read past the last line end
    bool m_ended = false;
};

}  // namespace console
