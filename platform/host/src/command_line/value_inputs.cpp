// The numeric and point inputs: moedGetInt, moedGetPoint, moedGetCorner, moedGetAngle,
// moedGetRawAngle, moedGetDist and moedGetPointEx.
#include <climits>
#include <cmath>
#include <cwctype>

#include <host/command_line.h>

#include "command_line/session.h"
#include "coordinates/ucs_transform.h"
#include "hostsim/system_variables.h"
#include "input_context/input_notifications.h"
#include "text/number_text.h"
#include "units/unit_texts.h"

namespace hostsim::detail {

namespace {

// The kind selects the text parser, the answer kinds that are accepted, the refusal text and the
// notification sent at the end. Corner parses exactly like point but stays separate because it
// ends through notifyCornerInputEnded.
enum class ValueKind { integer, distance, point, corner, angle, rawAngle };

struct Value {
    double v[3] = {0.0, 0.0, 0.0};  // a point (UCS), or a real in v[0]
    int integer = 0;
};

// Accepts an optional sign followed by decimal digits up to the end of the string, so "", "-",
// "1.5" and "12a" all give nullopt. Blanks are not skipped here; parse() trims the text first.
std::optional<int> parseInteger(const std::wstring& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!std::iswdigit(static_cast<wint_t>(text[i]))) {
            return std::nullopt;
        }
        v = v * 10 + (text[i] - L'0');
        // Lets a magnitude of 2147483648 through because "-2147483648" is INT_MIN; without the
        // minus sign the range check after the loop refuses it. Stopping here also keeps v from
        // overflowing on a long run of digits.
        if (v > static_cast<long long>(INT_MAX) + 1) {
            return std::nullopt;
        }
    }
    v = negative ? -v : v;
    if (v < INT_MIN || v > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// "x,y" or "x,y,z", each coordinate a distance in the current units.
std::optional<Value> parsePoint(const std::wstring& text) {
    Value value;
    int count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(L',', start);
        // Without a further comma the piece is the rest of the text. Trimming each piece lets "1,
        // 2" read like "1,2".
        std::wstring piece = trimmed(
            text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        // A fourth piece is refused before it is stored, which keeps v[count++] inside the three
        // elements.
        if (count == 3) {
            return std::nullopt;
        }
        auto coordinate = parseDistance(piece, currentLinearUnit());
        if (!coordinate) {
            return std::nullopt;
        }
        value.v[count++] = *coordinate;
        if (comma == std::wstring::npos) {
            break;
        }
        start = comma + 1;
    }
    // A single number such as "5" is not a point. With two coordinates z keeps its initial 0.
    if (count < 2) {
        return std::nullopt;
    }
    return value;
}

// A typed angle: measured from ANGBASE in ANGDIR for moedGetAngle, as an absolute direction
// for moedGetRawAngle.
double typedAngle(double typed, bool raw) {
    // ANGDIR 1 turns the sign round. With ANGDIR 1 and ANGBASE 0.5, a parsed 0.2 becomes -0.2 for
    // moedGetAngle and 0.5 - 0.2 = 0.3 for moedGetRawAngle, each before normalisation.
    bool clockwise = shortVariable(L"ANGDIR") == 1;
    double relative = clockwise ? -typed : typed;
    return normalisedAngle(raw ? realVariable(L"ANGBASE") + relative : relative);
}

// One object serves one input call. run() takes answers from the session, turns them into a Value
// through parse() or fromAnswer(), lets refusal() reject it, and leaves through end(), which
// closes the session and sends the notification. The exported functions then copy value() out when
// the status is RTNORM.
class ValueInput {
  public:
    ValueInput(const char* function, ValueKind kind, const ads_real* base, const wchar_t* prompt)
        : m_session(function, prompt), m_kind(kind), m_base(base) {}

    // Runs the input; on 5100 value() holds the answer.
    int run();
    const Value& value() const { return m_value; }
    // Points into m_last, so it is valid only as long as this object. It is null before run() and
    // after a run in which the session had no answer to give.
    const Answer* lastAnswer() const { return m_last ? &*m_last : nullptr; }
    InputSession& session() { return m_session; }

  private:
    std::optional<Value> parse(const std::wstring& text) const;
    std::optional<Value> fromAnswer(const Answer& answer) const;
    std::optional<std::wstring> refusal(const Value& value) const;
    const wchar_t* notAValue() const;
    int end(int status, const std::wstring& echo, const std::wstring& typed = {});
    std::wstring detail() const;
    // The kinds whose end is announced as a point input. Integers announce nothing, and corners
    // have a notification of their own.
    bool pointBased() const {
        return m_kind == ValueKind::point || m_kind == ValueKind::angle ||
               m_kind == ValueKind::rawAngle || m_kind == ValueKind::distance;
    }

  public:
    // Integers outside [low, high] are refused and asked again (moedGetIntInRange).
    void setRange(int low, int high) { m_range = {low, high}; }

  private:
    InputSession m_session;
    // Empty unless setRange() was called, in which case refusal() applies it.
    std::optional<std::pair<int, int>> m_range;
    ValueKind m_kind;
    // The caller's array in UCS terms, held by pointer, so it must outlive run(). When it is null,
    // a point answer cannot be turned into a distance or an angle.
    const ads_real* m_base;
    // Assigned just before end(RTNORM), which reads it; after any other status it still holds
    // zeros.
    Value m_value;
    std::optional<Answer> m_last;
};

const wchar_t* ValueInput::notAValue() const {
    switch (m_kind) {
        case ValueKind::integer:
            return L"\n*Not an integer*";
        case ValueKind::distance:
            return L"\n*Not a distance*";
        case ValueKind::angle:
        case ValueKind::rawAngle:
            return L"\n*Not an angle*";
        default:
            return L"\n*Not a point*";
    }
}

// Reads typed text by kind. Nullopt means only that the text is no value; run() may still hand it
// back as arbitrary text.
std::optional<Value> ValueInput::parse(const std::wstring& text) const {
    std::wstring t = trimmed(text);
    Value value;
    switch (m_kind) {
        case ValueKind::integer: {
            auto i = parseInteger(t);
            if (!i) {
                return std::nullopt;
            }
            value.integer = *i;
            return value;
        }
        case ValueKind::distance: {
            auto d = parseDistance(t, currentLinearUnit());
            if (!d) {
                return std::nullopt;
            }
            value.v[0] = *d;
            return value;
        }
        case ValueKind::angle:
        case ValueKind::rawAngle: {
            auto a = parseAngle(t, currentAngleUnit());
            if (!a) {
                return std::nullopt;
            }
            value.v[0] = typedAngle(*a, m_kind == ValueKind::rawAngle);
            return value;
        }
        case ValueKind::point:
        case ValueKind::corner:
            return parsePoint(t);
    }
    return std::nullopt;
}

// Converts an answer that did not arrive as typed text. Unlike a failed parse(), nullopt here
// makes run() record a failure and cancel instead of asking again.
std::optional<Value> ValueInput::fromAnswer(const Answer& answer) const {
    Value value;
    switch (m_kind) {
        case ValueKind::integer:
            if (answer.kind != Answer::Kind::integer) {
                return std::nullopt;
            }
            value.integer = answer.integer;
            return value;
        case ValueKind::distance:
            if (answer.kind == Answer::Kind::real || answer.kind == Answer::Kind::integer) {
                value.v[0] = answer.kind == Answer::Kind::real ? answer.real : answer.integer;
                return value;
            }
            if (answer.kind == Answer::Kind::point && m_base) {
                // Bit 64 of the controls drops the z difference. From base (0,0,0) to (3,4,12) the
                // distance is 5 with the bit set and 13 without it.
                double dz = (m_session.controls() & 64) ? 0.0 : answer.position[2] - m_base[2];
                value.v[0] =
                    std::hypot(answer.position[0] - m_base[0], answer.position[1] - m_base[1], dz);
                return value;
            }
            return std::nullopt;
        case ValueKind::angle:
        case ValueKind::rawAngle:
            // A ready-made angle is passed on unchanged: ANGBASE, ANGDIR and normalisation apply
            // to typed angles, and a picked point uses the first and the last of these.
            if (answer.kind == Answer::Kind::angle) {
                value.v[0] = answer.real;
                return value;
            }
            if (answer.kind == Answer::Kind::point && m_base) {
                // The direction from the base to the point in the UCS xy plane; z plays no part.
                // For base (0,0) and point (0,1) it is pi/2. With ANGBASE also pi/2,
                // moedGetRawAngle keeps pi/2 while moedGetAngle gets 0.
                double absolute =
                    std::atan2(answer.position[1] - m_base[1], answer.position[0] - m_base[0]);
                value.v[0] = normalisedAngle(
                    m_kind == ValueKind::rawAngle ? absolute : absolute - realVariable(L"ANGBASE"));
                return value;
            }
            return std::nullopt;
        case ValueKind::point:
        case ValueKind::corner:
            if (answer.kind != Answer::Kind::point) {
                return std::nullopt;
            }
            for (int i = 0; i < 3; ++i) {
                value.v[i] = answer.position[i];
            }
            return value;
    }
    return std::nullopt;
}

// Returns the message to show before asking again, or nullopt to accept the value. Points and
// angles are accepted whatever the zero and negative bits say.
std::optional<std::wstring> ValueInput::refusal(const Value& value) const {
    if (m_kind != ValueKind::integer && m_kind != ValueKind::distance) {
        return std::nullopt;
    }
    double v = m_kind == ValueKind::integer ? value.integer : value.v[0];
    int controls = m_session.controls();
    if ((controls & MoInputControl::kNoZero) && v == 0.0) {
        return L"\n*Zero is not allowed*";
    }
    if ((controls & MoInputControl::kNoNegative) && v < 0.0) {
        return L"\n*A negative value is not allowed*";
    }
    // Both limits are allowed values: with 1 to 10, the answers 1 and 10 pass while 0 and 11 are
    // refused. Reading value.integer is right because setRange() is used with the integer kind.
    if (m_range && (value.integer < m_range->first || value.integer > m_range->second)) {
        return L"\n*The value must be between " + std::to_wstring(m_range->first) + L" and " +
               std::to_wstring(m_range->second) + L"*";
    }
    return std::nullopt;
}

std::wstring ValueInput::detail() const {
    switch (m_kind) {
        case ValueKind::integer:
            return L"value=" + std::to_wstring(m_value.integer);
        case ValueKind::point:
        case ValueKind::corner:
            return L"point=(" + text::point(m_value.v) + L")";
        default:
            return L"value=" + text::number(m_value.v[0]);
    }
}

// The single way out of run(). For RTNORM m_value must already be set, and for RTKWORD the
// record's text must already hold the keyword or the typed text, since both are read here.
int ValueInput::end(int status, const std::wstring& echo, const std::wstring& typed) {
    if (status == RTNORM) {
        std::wstring& d = m_session.record().detail;
        // Appends instead of assigning, so a detail written before run() survives: moedGetPointEx
        // ends up with "mode=0 point=(...)".
        d += (d.empty() ? L"" : L" ") + detail();
    }
    int result = status == RTKWORD ? m_session.finishKeyword(m_session.record().text, echo)
                                   : m_session.finish(status, echo);
    double world[3] = {0.0, 0.0, 0.0};
    double baseWorld[3] = {0.0, 0.0, 0.0};
    if (m_base) {
        // Inputs work in UCS terms while the notifications carry world positions. Without a base
        // point the origin is reported in its place.
        ucsToWorld(m_base, baseWorld);
    }
    if (m_kind == ValueKind::corner) {
        if (status == RTNORM) {
            ucsToWorld(m_value.v, world);
        }
        notifyCornerInputEnded(status, baseWorld, world);
    } else if (pointBased()) {
        // Text typed at an angle or a distance ends the point input inside it.
        bool textEnded = !typed.empty() && (m_kind != ValueKind::point || status == RTKWORD);
        // Only an accepted point reports its own position. A distance, an angle or an unsuccessful
        // point input reports the base point, or the origin when there is none.
        if (m_kind == ValueKind::point && status == RTNORM) {
            ucsToWorld(m_value.v, world);
        } else if (m_base) {
            std::copy(baseWorld, baseWorld + 3, world);
        }
        // Typing 45 at an angle prompt notifies RTKWORD with the text, yet the caller still gets
        // RTNORM from result. Typing "10,5" at a point prompt notifies RTNORM with the position.
        if (textEnded) {
            notifyPointInputEnded(RTKWORD, world, typed);
        } else {
            notifyPointInputEnded(status, world, L"");
        }
    }
    return result;
}

// Loops until an answer ends the input; a refused answer goes back to the session for the next
// one. Typed text is tried as empty, keyword, value and arbitrary text, in that order.
int ValueInput::run() {
    for (;;) {
        m_last = m_session.next();
        if (!m_last) {
            return end(RTCAN, L"");
        }
        const Answer& answer = *m_last;
        if (answer.kind == Answer::Kind::status) {
            // A bare RTNORM has no value to hand back, so it is recorded as a failure and the
            // caller sees a cancel.
            if (answer.status == RTNORM) {
                recordFailure(m_session.function() + " took a 5100 answer without a value");
                return end(RTCAN, L"");
            }
            if (answer.status == RTKWORD) {
                // end() passes this text to finishKeyword, so it has to be stored first.
                m_session.record().text = answer.text;
            }
            return end(answer.status, echoOf(answer));
        }
        if (answer.kind == Answer::Kind::typed) {
            std::wstring t = trimmed(answer.text);
            // The text is trimmed, so blanks alone count as an empty answer.
            if (t.empty()) {
                if (m_session.controls() & MoInputControl::kNoEmpty) {
                    m_session.refuse(L"\n*An answer is required*");
                    continue;
                }
                return end(RTNONE, L"");
            }
            // Keywords come before values, so text that could be read as both ends as the keyword.
            // The record gets the keyword's global name, while the echo shows what was typed.
            if (auto keyword = matchKeyword(m_session.keywords(), t)) {
                m_session.record().text = keyword->global;
                return end(RTKWORD, answer.text, answer.text);
            }
            if (auto v = parse(t)) {
                // A value that parses but is refused is asked for again, even when arbitrary text
                // is allowed: with kNoNegative and kArbitrary, -5 at an integer prompt does not
                // come back as text.
                if (auto why = refusal(*v)) {
                    m_session.refuse(*why);
                    continue;
                }
                m_value = *v;
                return end(RTNORM, answer.text, answer.text);
            }
            // Reached only by text that is neither a keyword nor a value. It is kept untrimmed.
            if (m_session.controls() & MoInputControl::kArbitrary) {
                m_session.record().text = answer.text;
                return end(RTKWORD, answer.text, answer.text);
            }
            m_session.refuse(notAValue());
            continue;
        }
        auto v = fromAnswer(answer);
        if (!v) {
            recordFailure(m_session.function() +
                          " cannot take this answer: " + utf8(echoOf(answer)));
            return end(RTCAN, L"");
        }
        if (auto why = refusal(*v)) {
            m_session.refuse(*why);
            continue;
        }
        m_value = *v;
        return end(RTNORM, echoOf(answer));
    }
}

// A null target is accepted and ignored.
void copyPoint(const Value& value, ads_real* out) {
    if (out) {
        for (int i = 0; i < 3; ++i) {
            out[i] = value.v[i];
        }
    }
}

// Shared by the angle and distance functions, whose result sits in v[0]. The output stays
// untouched unless the status is RTNORM.
int realInput(const char* function, ValueKind kind, const ads_real* base, const wchar_t* prompt,
              ads_real* out) {
    ValueInput input(function, kind, base, prompt);
    int status = input.run();
    if (status == RTNORM && out) {
        *out = input.value().v[0];
    }
    return status;
}

}  // namespace

}  // namespace hostsim::detail

using hostsim::detail::ValueInput;
using hostsim::detail::ValueKind;

// Only stores the bits and keywords in the shared command line state and marks them pending. A
// null keyword list is stored as an empty string, and the bits are not checked.
int moedInitGet(int bits, const wchar_t* keywords) {
    auto& state = hostsim::detail::commandLine();
    state.initGetPending = true;
    state.initGetBits = bits;
    state.initGetKeywords = keywords ? keywords : L"";
    return RTNORM;
}

// The output is written on RTNORM only, so the caller's earlier content survives a cancel, an
// empty answer or a keyword. A null pointer is allowed.
int moedGetInt(const wchar_t* prompt, int* value) {
    ValueInput input("moedGetInt", ValueKind::integer, nullptr, prompt);
    int status = input.run();
    if (status == RTNORM && value) {
        *value = input.value().integer;
    }
    return status;
}

int moedGetIntInRange(const wchar_t* prompt, int low, int high, int* value) {
    ValueInput input("moedGetIntInRange", ValueKind::integer, nullptr, prompt);
    // The range has to be set before run(), which checks each answer against it. With low above
    // high no integer can pass.
    input.setRange(low, high);
    int status = input.run();
    if (status == RTNORM && value) {
        *value = input.value().integer;
    }
    return status;
}

// The result is in UCS terms, the same as the base point.
int moedGetPoint(const ads_real* basePoint, const wchar_t* prompt, ads_real* point) {
    ValueInput input("moedGetPoint", ValueKind::point, basePoint, prompt);
    int status = input.run();
    if (status == RTNORM) {
        hostsim::detail::copyPoint(input.value(), point);
    }
    return status;
}

int moedGetCorner(const ads_real* basePoint, const wchar_t* prompt, ads_real* corner) {
    ValueInput input("moedGetCorner", ValueKind::corner, basePoint, prompt);
    int status = input.run();
    if (status == RTNORM) {
        hostsim::detail::copyPoint(input.value(), corner);
    }
    return status;
}

int moedGetAngle(const ads_real* basePoint, const wchar_t* prompt, ads_real* angle) {
    return hostsim::detail::realInput("moedGetAngle", ValueKind::angle, basePoint, prompt, angle);
}

int moedGetRawAngle(const ads_real* basePoint, const wchar_t* prompt, ads_real* angle) {
    return hostsim::detail::realInput("moedGetRawAngle", ValueKind::rawAngle, basePoint, prompt,
                                      angle);
}

int moedGetDist(const ads_real* basePoint, const wchar_t* prompt, ads_real* distance) {
    return hostsim::detail::realInput("moedGetDist", ValueKind::distance, basePoint, prompt,
                                      distance);
}

int moedGetPointEx(int mode, const ads_real* basePoint, const wchar_t* prompt, ads_real* point,
                   int& flags, OdDbObjectId& id, OdDbEntity*& entity) {
    (void)id;
    // Cleared before the input starts, so both outputs are defined for every status. The id is
    // left as the caller passed it.
    flags = 0;
    entity = nullptr;
    ValueInput input("moedGetPointEx", ValueKind::point, basePoint, prompt);
    // Must precede run(), because end() adds the point to whatever detail is already there.
    input.session().record().detail = L"mode=" + std::to_wstring(mode);
    int status = input.run();
    if (status == RTNORM) {
        hostsim::detail::copyPoint(input.value(), point);
        const hostsim::Answer* answer = input.lastAnswer();
        // Only an accepted answer that carries a makeEntity function yields an entity; otherwise
        // the pointer stays null.
        if (answer && answer->makeEntity) {
            entity = answer->makeEntity();
        }
    }
    return status;
}
