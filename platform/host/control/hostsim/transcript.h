// The command-line transcript: everything the host showed, printed, drew or changed for the
// code under test, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hostsim/answer.h"

namespace hostsim {

// One input as the host saw it.
struct InputRecord {
    std::string function;   // "moedGetPoint", "moedSSGet", "MoEdJig::drag", ...
    std::wstring prompt;    // as shown (empty when none)
    int controls = 0;       // moedInitGet bits that applied
    std::wstring keywords;  // moedInitGet keyword list that applied
    bool initGet = false;   // a moedInitGet applied to this input
    int length = -1;        // buffer length given by the caller (-1: none)
    int status = 0;         // what the input returned
    std::wstring text;      // text written to the caller (after cutting)
    bool cut = false;       // the text was longer than the buffer
    int errnoValue = 0;     // ERRNO after the input
    std::wstring detail;    // mode, points, the value returned, ...
};

struct TranscriptEntry {
    enum class Kind {
        prompt,       // an input showed its prompt (input: the record, status not yet set)
        answer,       // an input ended (input: the record)
        refused,      // the host refused an answer (text: its echo) and asks again
        print,        // moutPrintf or moedPrompt output
        hostMessage,  // the host's own message, e.g. why an answer was refused
        eatThroat,    // moedEatCommandThroat
        grDraw,       // moedGrDraw
        redraw,       // moedRedraw
        regen,        // moedPostRegenAll
        sysVarWrite,  // moedSetVar / moedSetVarEx by the code under test
        jigDraw,      // a jig drew its entity
        modeSwitch,   // the special string-input mode of the command line went on or off
        alert,        // moedAlert showed its box (text: the box's text)
        textScreen,   // moedTextScr brought up the text screen
    };
    Kind kind;
    std::string function;
    std::wstring text;   // printed text, prompt, or a rendering of the values
    InputRecord input;   // prompt and answer entries
    Point from{}, to{};  // grDraw
    int colour = 0;      // grDraw
    int mode = 0;        // redraw
    int highlight = 0;   // grDraw
    Name name{};         // redraw
    int status = 0;      // sysVarWrite
};

const std::vector<TranscriptEntry>& transcript();
void clearTranscript();

// What the command line shows: prompts, the echo of each answer and every printed text,
// concatenated as they appeared.
std::wstring screenText();
// One line per entry, "<kind> <function> <details>", texts quoted with newlines, tabs,
// quotes and backslashes escaped C-style: the form for golden comparisons.
std::wstring transcriptText();
std::wstring render(const TranscriptEntry& entry);

// Called with every new entry (the console host prints as it goes).
void setTranscriptListener(std::function<void(const TranscriptEntry&)> listener);

// UTF-8 form of a wide text, for messages and terminals.
std::string utf8(const std::wstring& text);

}  // namespace hostsim
