// Control face of the host's command line: the queue of scripted answers, the record of
// every input, the transcript, and the failures a test must fail on.
//
// Inputs take answers from the queue in order. When the queue is empty an input answers
// -5002 and a failure is recorded; so is an answer whose expected function is not the one
// taking it (the input then answers -5002 too). After the input limit (prompt loops of the
// code under test have no retry limit) every input answers -5002, so no test can hang.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/answer.h"
#include "hostsim/transcript.h"

namespace hostsim {

void script(const Answer& answer);
void script(std::initializer_list<Answer> answers);
std::size_t pendingAnswers();
void clearAnswers();

// Called for an answer when the queue is empty (the console host reads the terminal
// here); nullopt means none: the input then answers -5002 as for an empty queue, without
// a failure.
using AnswerSource = std::function<std::optional<Answer>(const InputRecord& input)>;
void setAnswerSource(AnswerSource source);

// The number of inputs after which every input answers -5002 (default 1000).
void setInputLimit(std::size_t limit);

// Every input in order, with its moedInitGet controls, prompt, buffer length and result.
const std::vector<InputRecord>& inputs();

// Failures recorded by any stand-in of the host (empty queue, unexpected consumer, input
// limit, selection sets freed twice, ...). A test fixture turns each into a test failure.
const std::vector<std::string>& failures();
void recordFailure(std::string message);
void clearFailures();

// End-of-test checks: records a failure for each answer left in the queue and each
// selection set never freed. Returns failures().
const std::vector<std::string>& verifyEnd();

// Empties the queue, the records, the transcript and the failures, and drops the answer
// source, the transcript listener and a pending moedInitGet; the input limit is 1000 again.
void resetCommandLine();

}  // namespace hostsim
