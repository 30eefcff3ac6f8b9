// The state behind the scripted command line, and one input in progress.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <winsim/call_log.h>

#include "command_line/keywords.h"
#include "hostsim/scripted_command_line.h"

namespace hostsim::detail {

struct CommandLineState {
    std::deque<Answer> queue;
    bool initGetPending = false;
    int initGetBits = 0;
    std::wstring initGetKeywords;
    std::vector<InputRecord> inputs;
    std::vector<TranscriptEntry> transcript;
    // System-variable writes not yet in the transcript, in order after its entries: each
    // becomes an entry, its text made, when the transcript is read or another entry added.
    winsim::RawCalls pendingWrites;
    std::vector<int> pendingStatuses;
    std::vector<std::string> failures;
    std::size_t inputLimit = 1000;
    std::size_t answersTaken = 0;
    bool limitReported = false;
    AnswerSource source;
    std::function<void(const TranscriptEntry&)> listener;
    std::optional<std::wstring> inputText;  // behind the last -5005
};

CommandLineState& commandLine();

void addEntry(TranscriptEntry entry);
void printText(const char* function, const std::wstring& text);
// A system-variable write with its text made now.
void addVariableWrite(const char* function, std::wstring text, int status);
// A system-variable write whose text format makes from the assignment when the transcript is
// read (at once for a listener, which sees every entry as it comes).
template <class Assignment>
void recordVariableWrite(const char* function, const Assignment& assignment,
                         winsim::RawFormatter format, int status, std::wstring_view text0,
                         std::wstring_view text1) {
    CommandLineState& state = commandLine();
    if (state.listener) {
        addVariableWrite(function, format(winsim::RawArgs::of(assignment, text0, text1)), status);
        return;
    }
    state.pendingWrites.add(function, assignment, format, text0, text1);
    state.pendingStatuses.push_back(status);
}
// Makes the pending writes entries of the transcript.
void settleTranscript();

// One input: takes the pending moedInitGet, shows the prompt, takes answers, ends with a
// status. Construct, call next() until an answer is accepted, then finish().
class InputSession {
  public:
    // keywords, controls: an input's own settings (a jig's), used beside moedInitGet's.
    InputSession(const char* function, const wchar_t* prompt, int length = -1,
                 const std::wstring& keywords = {}, int controls = 0);
    InputSession(const InputSession&) = delete;
    InputSession& operator=(const InputSession&) = delete;

    // The next answer, or none: the queue is empty, the limit is reached or the answer was
    // meant for another function (failures are recorded; the input must end with -5002).
    std::optional<Answer> next();
    // The host refuses the last answer: echoes it, prints why and shows the prompt again.
    void refuse(const std::wstring& why);

    int controls() const { return m_record.controls; }
    const KeywordList& keywords() const { return m_keywords; }
    InputRecord& record() { return m_record; }
    const std::string& function() const { return m_record.function; }

    // Ends the input: records it with the status; text is what the caller received (and
    // what moedGetInput gives after -5005); echo is what the command line shows.
    int finish(int status, const std::wstring& echo = {});
    // Ends with -5005 behind which lies text.
    int finishKeyword(const std::wstring& text, const std::wstring& echo);
    // Writes text into the caller's buffer cut to the length; records it.
    void deliverText(const std::wstring& text, wchar_t* buffer, int length);

  private:
    void showPrompt();

    InputRecord m_record;
    KeywordList m_keywords;
    std::wstring m_lastEcho;
    bool m_finished = false;
};

// Writes text cut to length - 1 characters and a terminator; true when it fitted.
bool copyText(const std::wstring& text, wchar_t* buffer, int length);

// The echo of a value answer on the command line.
std::wstring echoOf(const Answer& answer);

}  // namespace hostsim::detail
