// Scripted answers for the host's command line: what the user does at one input.
//
//   hostsim::script({hostsim::Answer::typed(L"y"), hostsim::Answer::point(3, 4)});
//   hostsim::script(hostsim::Answer::enter().expecting("moedGetDist"));
//
// A typed answer is text the user types and ends with Enter; the input function reads it
// as the user's input would be read (keywords, numbers, points, angles) and checks it
// against the moedInitGet controls; a refused text makes the host print why and ask
// again, which takes the next answer. Value answers (integer, real, point, angle, pick,
// selection, jig) stand for what the user pointed at or typed and are checked alike.
// Status answers (cancel, error, reject, status) return their status as they are.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sdk/db_subent_path.h>

class OdDbEntity;

namespace hostsim {

using Point = std::array<double, 3>;
using Name = std::array<std::int64_t, 2>;
// entry[row][col], acting on column vectors; the translation in column 3.
using Matrix = std::array<std::array<double, 4>, 4>;

Matrix identityMatrix();

// One member of a scripted selection.
struct SelectedObject {
    Name name{};         // the set's member: a top-level entity
    int method = 1;      // 0 without user input, 1 pick, 2 window, 3 crossing, 4 fence, 5 window
                         // polygon, 6 crossing polygon
    bool picked = true;  // pickPoint holds the pick point
    Point pickPoint{};   // world
    Point pickDirection{0, 0, 1};  // world view direction
    int marker = 0;                // graphics marker of the picked sub-entity
    // A nested pick: the innermost entity first, then each block reference between it and
    // name (name itself not repeated). Empty when not nested.
    std::vector<Name> nestedPath;
    Matrix transform = identityMatrix();  // nested: innermost entity's coordinates to world
    // The member's sub-entities the user selected (a sub-entity selection), as
    // moedGetFullSubentPathsForCurrentSelection reports them.
    std::vector<OdDbFullSubentPath> subentPaths;
};

SelectedObject picked(Name name, Point worldPoint, int marker = 0);
SelectedObject windowed(Name name, int method = 2);

struct Answer {
    enum class Kind { typed, status, integer, real, point, angle, pick, selection, jig };

    Kind kind = Kind::status;
    int status = 5100;
    int errnoValue = 0;  // ERRNO while this answer is the last one taken
    std::wstring text;   // typed text; the text behind a -5005 status
    int integer = 0;
    double real = 0.0;                    // a real, a distance or an angle (radians)
    Point position{};                     // point answers: UCS; pick answers: the pick point, UCS
    Name entity{};                        // pick answers
    Matrix transform = identityMatrix();  // pick answers: nested transform
    std::vector<Name> containers;         // pick answers: innermost container first
    std::vector<SelectedObject> members;  // selection answers
    std::vector<std::array<Point, 2>> windows;  // selection answers: corner pairs, UCS
    std::vector<Point> samples;                 // jig answers: cursor positions, UCS
    std::function<OdDbEntity*()> makeEntity;    // moedGetPointEx: the copy handed out
    std::string expected;  // the input function expected to take this answer (empty: any)

    // The function that must take this answer; another one taking it is a test failure.
    Answer& expecting(std::string function) {
        expected = std::move(function);
        return *this;
    }
    // With an error answer: the ERRNO value.
    Answer& withErrno(int value) {
        errnoValue = value;
        return *this;
    }

    // With a selection answer: the user also dragged a window from a to b (UCS); the input
    // context reactors see the end of a point input and of a corner input.
    Answer& withWindow(Point a, Point b) {
        windows.push_back({a, b});
        return *this;
    }

    static Answer typed(std::wstring text);
    static Answer enter();                         // Enter on an empty line
    static Answer cancel();                        // -5002
    static Answer error(int errnoValue);           // -5001 with ERRNO
    static Answer miss();                          // a pick that hit nothing: -5001, ERRNO 7
    static Answer reject();                        // -5003
    static Answer withStatus(int code);            // any status, no value
    static Answer keywordText(std::wstring text);  // -5005 with the text, unchecked
    static Answer integerValue(int value);
    static Answer realValue(double value);  // moedGetReal-like inputs and moedGetDist
    static Answer point(double x, double y, double z = 0.0);
    // A point with the object under it: moedGetPointEx hands out makeCopy() (the caller's).
    static Answer pointOn(Point point, std::function<OdDbEntity*()> makeCopy);
    static Answer angle(double radians);
    // An entity picked at a point (UCS). For moedNEntSelP: nested inside containers
    // (innermost first) with the transform from its coordinates to the world.
    static Answer pick(Name entity, Point point);
    static Answer nestedPick(Name entity, Point point, Matrix transform,
                             std::vector<Name> containers);
    // What a selection selected; an empty list means nothing was selected (-5001, ERRNO 0).
    static Answer selection(std::vector<SelectedObject> members);
    // A drag: the cursor passes the samples, then the drag ends with dragStatus (0 accepts
    // the last sample, 1 to 9 a keyword number, -1 an empty answer, -4 cancel).
    static Answer jig(std::vector<Point> samples, int dragStatus = 0);
};

}  // namespace hostsim
