/*
 * Builds the values that describe one reply to a prompt, and the selected objects a selection
 * reply contains. The factories go through make, directly or by way of one another, to set the
 * kind and status, then fill only the fields that kind needs. Nothing is shared between calls.
 */
#include "hostsim/answer.h"

#include <sdk/resbuf.h>

namespace hostsim {

Matrix identityMatrix() {
    // The empty braces zero the matrix, so only the diagonal remains to be set.
    Matrix m{};
    for (int i = 0; i < 4; ++i) {
        m[i][i] = 1.0;
    }
    return m;
}

SelectedObject picked(Name name, Point worldPoint, int marker) {
    SelectedObject object;
    object.name = name;
    object.method = 1;
    object.picked = true;
    object.pickPoint = worldPoint;
    object.marker = marker;
    return object;
}

// The method is stored unchecked; pick point and marker keep their defaults, as there was no pick.
SelectedObject windowed(Name name, int method) {
    SelectedObject object;
    object.name = name;
    object.method = method;
    object.picked = false;
    return object;
}

namespace {
Answer make(Answer::Kind kind, int status) {
    Answer answer;
    answer.kind = kind;
    answer.status = status;
    return answer;
}
}  // namespace

Answer Answer::typed(std::wstring text) {
    Answer answer = make(Kind::typed, RTNORM);
    answer.text = std::move(text);
    return answer;
}

// Pressing Enter has no kind of its own: it is typed text that is empty, with status RTNORM.
Answer Answer::enter() {
    return typed(L"");
}

Answer Answer::cancel() {
    return make(Kind::status, RTCAN);
}

Answer Answer::error(int errnoValue) {
    Answer answer = make(Kind::status, RTERROR);
    answer.errnoValue = errnoValue;
    return answer;
}

// Shares RTERROR with other errors; only the errno value 7 tells it apart.
Answer Answer::miss() {
    return error(7);
}

Answer Answer::reject() {
    return make(Kind::status, RTREJ);
}

Answer Answer::withStatus(int code) {
    return make(Kind::status, code);
}

// The kind is status, not typed: RTKWORD marks the text as a keyword, where typed would report
// RTNORM.
Answer Answer::keywordText(std::wstring text) {
    Answer answer = make(Kind::status, RTKWORD);
    answer.text = std::move(text);
    return answer;
}

Answer Answer::integerValue(int value) {
    Answer answer = make(Kind::integer, RTNORM);
    answer.integer = value;
    return answer;
}

Answer Answer::realValue(double value) {
    Answer answer = make(Kind::real, RTNORM);
    answer.real = value;
    return answer;
}

Answer Answer::point(double x, double y, double z) {
    Answer answer = make(Kind::point, RTNORM);
    answer.position = {x, y, z};
    return answer;
}

// The function is only stored here, so whatever it captures must still be valid when the answer is
// used.
Answer Answer::pointOn(Point point, std::function<OdDbEntity*()> makeCopy) {
    Answer answer = make(Kind::point, RTNORM);
    answer.position = point;
    answer.makeEntity = std::move(makeCopy);
    return answer;
}

Answer Answer::angle(double radians) {
    Answer answer = make(Kind::angle, RTNORM);
    // Angles share the real field with realValue, so the kind must be checked to tell them apart.
    answer.real = radians;
    return answer;
}

Answer Answer::pick(Name entity, Point point) {
    Answer answer = make(Kind::pick, RTNORM);
    answer.entity = entity;
    answer.position = point;
    return answer;
}

// Starts from pick and keeps its kind; the transform and the containers, in the order given, are
// what it adds.
Answer Answer::nestedPick(Name entity, Point point, Matrix transform,
                          std::vector<Name> containers) {
    Answer answer = pick(entity, point);
    answer.transform = transform;
    answer.containers = std::move(containers);
    return answer;
}

// An empty list still gives RTNORM; it is not turned into an error here.
Answer Answer::selection(std::vector<SelectedObject> members) {
    Answer answer = make(Kind::selection, RTNORM);
    answer.members = std::move(members);
    return answer;
}

// The status is that of the drag as a whole, passed in by the caller, not one per sample.
Answer Answer::jig(std::vector<Point> samples, int dragStatus) {
    Answer answer = make(Kind::jig, dragStatus);
    answer.samples = std::move(samples);
    return answer;
}

}  // namespace hostsim
