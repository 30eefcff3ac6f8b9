/*
 * Keeps the one command-line state and runs each input through it. An InputSession takes over the
 * pending moedInitGet settings when built, draws answers from the scripted queue or else from the
 * answer source, and on finishing copies its record to the inputs and the transcript. Variable
 * writes may wait in a pending list and are turned into entries before another entry is added or
 * the transcript is read. The functions at the end fill, inspect and reset that same state.
 */
#include "command_line/session.h"

#include "hostsim/system_variables.h"
#include "selection/selection_registry.h"
#include "text/number_text.h"

namespace hostsim {

namespace detail {

CommandLineState& commandLine() {
    static CommandLineState state;
    return state;
}

void addEntry(TranscriptEntry entry) {
    settleTranscript();  // the entries stay in the order they came
    auto& state = commandLine();
    state.transcript.push_back(std::move(entry));
    // The listener gets the stored entry by reference, and that reference is good only until the
    // transcript grows again.
    if (state.listener) {
        state.listener(state.transcript.back());
    }
}

void printText(const char* function, const std::wstring& text) {
    TranscriptEntry entry{TranscriptEntry::Kind::print, function, text, {}};
    addEntry(std::move(entry));
}

void addVariableWrite(const char* function, std::wstring text, int status) {
    TranscriptEntry entry{TranscriptEntry::Kind::sysVarWrite, function, std::move(text), {}};
    entry.status = status;
    addEntry(std::move(entry));
}

void settleTranscript() {
    auto& state = commandLine();
    // The two pending lists run in parallel: index i in both belongs to the same write, so they
    // must be filled and cleared together. The listener is not called here, since
    // recordVariableWrite queues writes only while there is none.
    for (std::size_t i = 0; i < state.pendingWrites.size(); ++i) {
        TranscriptEntry& entry = state.transcript.emplace_back();
        entry.kind = TranscriptEntry::Kind::sysVarWrite;
        entry.function = state.pendingWrites.name(i);
        entry.text = state.pendingWrites.text(i);
        entry.status = state.pendingStatuses[i];
    }
    state.pendingWrites.clear();
    state.pendingStatuses.clear();
}

bool copyText(const std::wstring& text, wchar_t* buffer, int length) {
    if (!buffer || length <= 0) {
        return false;
    }
    // One place is kept for the terminator, which copy() does not write. With length 4, "Line" is
    // stored as "Lin" and gives false, while "Lin" fits; length 1 leaves room for the terminator
    // alone.
    std::size_t room = static_cast<std::size_t>(length) - 1;
    std::size_t n = text.size() < room ? text.size() : room;
    text.copy(buffer, n);
    buffer[n] = L'\0';
    return n == text.size();
}

std::wstring echoOf(const Answer& answer) {
    switch (answer.kind) {
        case Answer::Kind::typed:
            return answer.text;
        case Answer::Kind::integer:
            return std::to_wstring(answer.integer);
        case Answer::Kind::real:
            return text::number(answer.real);
        case Answer::Kind::angle:
            return text::number(answer.real) + L"r";
        case Answer::Kind::point:
            return text::point(answer.position.data());
        case Answer::Kind::status:
            return answer.status == RTCAN ? L"*Cancel*" : L"";
        case Answer::Kind::pick:
        case Answer::Kind::selection:
        case Answer::Kind::jig:
            break;
    }
    return {};
}

InputSession::InputSession(const char* function, const wchar_t* prompt, int length,
                           const std::wstring& keywords, int controls) {
    auto& state = commandLine();
    m_record.function = function;
    m_record.prompt = prompt ? prompt : L"";
    m_record.length = length;
    // The moedInitGet settings hold for one input: they are copied into the record and cleared, so
    // the next session starts without them.
    if (state.initGetPending) {
        m_record.initGet = true;
        m_record.controls = state.initGetBits;
        m_record.keywords = state.initGetKeywords;
        state.initGetPending = false;
        state.initGetBits = 0;
        state.initGetKeywords.clear();
    }
    // An input's own keywords replace those of moedInitGet, whereas its control bits are added to
    // them. Parsing has to wait until this is settled.
    if (!keywords.empty()) {
        m_record.keywords = keywords;
    }
    m_record.controls |= controls;
    m_keywords = parseKeywordList(m_record.keywords);
    // Text left by an earlier keyword answer ends here, so moedGetInput cannot return it after a
    // new input has begun.
    state.inputText.reset();
    showPrompt();
}

void InputSession::showPrompt() {
    TranscriptEntry entry{TranscriptEntry::Kind::prompt, m_record.function, m_record.prompt,
                          m_record};
    addEntry(std::move(entry));
}

std::optional<Answer> InputSession::next() {
    auto& state = commandLine();
    std::string where = m_record.function + " (prompt \"" + utf8(m_record.prompt) + "\")";
    // answersTaken runs across all sessions. The limit stops a caller that asks again after each
    // answer while a source goes on supplying them. It is reported once, but every later request
    // still gets none.
    if (state.answersTaken >= state.inputLimit) {
        if (!state.limitReported) {
            state.limitReported = true;
            recordFailure("input limit of " + std::to_string(state.inputLimit) +
                          " answers reached at " + where);
        }
        return std::nullopt;
    }
    std::optional<Answer> answer;
    // The queue goes before the source. The source sees the record, so it can choose by function,
    // prompt or keywords, and its empty result ends the input without a recorded failure.
    if (!state.queue.empty()) {
        answer = std::move(state.queue.front());
        state.queue.pop_front();
    } else if (state.source) {
        answer = state.source(m_record);
        if (!answer) {
            return std::nullopt;
        }
    } else {
        recordFailure("no scripted answer left for " + where);
        return std::nullopt;
    }
    ++state.answersTaken;
    // The answer has already left the queue and been counted by now; it is not put back for the
    // function it was meant for.
    if (!answer->expected.empty() && answer->expected != m_record.function) {
        recordFailure("an answer scripted for " + answer->expected + " was taken by " + where);
        return std::nullopt;
    }
    setVariable(L"ERRNO", static_cast<short>(answer->errnoValue));
    m_lastEcho = echoOf(*answer);
    return answer;
}

void InputSession::refuse(const std::wstring& why) {
    // m_lastEcho comes from the latest next(), so refuse() makes sense only after an answer was
    // taken. The three entries follow the order on screen: the echo, the reason, the prompt again.
    addEntry(TranscriptEntry{TranscriptEntry::Kind::refused, m_record.function, m_lastEcho, {}});
    addEntry(TranscriptEntry{TranscriptEntry::Kind::hostMessage, m_record.function, why, {}});
    showPrompt();
}

int InputSession::finish(int status, const std::wstring& echo) {
    auto& state = commandLine();
    m_record.status = status;
    // ERRNO is read at the end, so a value the caller set after next() is the one recorded.
    m_record.errnoValue = shortVariable(L"ERRNO");
    if (status != RTKWORD) {
        state.inputText.reset();
    }
    m_finished = true;
    // The record is copied here and again into the entry. Its detail and text have to be set
    // before finish(), or neither copy shows them.
    state.inputs.push_back(m_record);
    TranscriptEntry entry{TranscriptEntry::Kind::answer, m_record.function, echo, m_record};
    addEntry(std::move(entry));
    return status;
}

int InputSession::finishKeyword(const std::wstring& text, const std::wstring& echo) {
    m_record.text = text;
    int status = finish(RTKWORD, echo);
    // finish() clears inputText for the other statuses; here it stays for moedGetInput until the
    // next session begins.
    commandLine().inputText = text;
    return status;
}

void InputSession::deliverText(const std::wstring& text, wchar_t* buffer, int length) {
    bool fitted = copyText(text, buffer, length);
    m_record.cut = !fitted;
    // The record holds what the caller really received: the whole text, the shortened buffer, or
    // nothing when there was no usable buffer, which also counts as cut.
    m_record.text = fitted ? text : (buffer && length > 0 ? std::wstring(buffer) : L"");
}

}  // namespace detail

using detail::commandLine;

void script(const Answer& answer) {
    commandLine().queue.push_back(answer);
}

void script(std::initializer_list<Answer> answers) {
    for (const auto& answer : answers) {
        script(answer);
    }
}

std::size_t pendingAnswers() {
    return commandLine().queue.size();
}

void clearAnswers() {
    commandLine().queue.clear();
}

void setAnswerSource(AnswerSource source) {
    commandLine().source = std::move(source);
}

void setInputLimit(std::size_t limit) {
    commandLine().inputLimit = limit;
}

const std::vector<InputRecord>& inputs() {
    return commandLine().inputs;
}

const std::vector<std::string>& failures() {
    return commandLine().failures;
}

void recordFailure(std::string message) {
    commandLine().failures.push_back(std::move(message));
}

void clearFailures() {
    commandLine().failures.clear();
}

const std::vector<std::string>& verifyEnd() {
    auto& state = commandLine();
    // Answers still queued become failures. Emptying the queue afterwards keeps a second call from
    // reporting them again, while failures already recorded stay in the returned list.
    for (const auto& answer : state.queue) {
        std::string what = answer.expected.empty() ? "" : " (for " + answer.expected + ")";
        recordFailure("scripted answer never taken" + what + ": " + utf8(detail::echoOf(answer)));
    }
    state.queue.clear();
    detail::reportUnfreedSelectionSets();
    return state.failures;
}

const std::vector<TranscriptEntry>& transcript() {
    detail::settleTranscript();
    return commandLine().transcript;
}

void clearTranscript() {
    commandLine().transcript.clear();
    // Pending writes have to go as well, or writes from before the clearing would turn up at the
    // next read.
    commandLine().pendingWrites.clear();
    commandLine().pendingStatuses.clear();
}

void setTranscriptListener(std::function<void(const TranscriptEntry&)> listener) {
    commandLine().listener = std::move(listener);
}

void resetCommandLine() {
    // A fresh state also drops the source and the listener and puts the input limit back to 1000.
    commandLine() = detail::CommandLineState{};
}

}  // namespace hostsim
