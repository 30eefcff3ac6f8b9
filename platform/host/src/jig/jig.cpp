/*
 * Plays one answer from an input session through a jig as if the cursor were being dragged. drag()
 * has interpret() turn the answer into a status, an end point and samples, then calls sampler(),
 * update() and entity() for the samples and once more for the end. While it runs, m_drag points to
 * the current step, and acquire() answers from that step instead of asking for input. Outside a
 * drag, acquire() opens a session of its own. Finished sessions go through endJig(), except for a
 * typed string, which acquireString() finishes itself.
 */
#include <host/jig.h>

#include <cwctype>

#include <sdk/resbuf.h>

#include "command_line/session.h"
#include "coordinates/ucs_transform.h"
#include "text/number_text.h"
#include "units/unit_texts.h"

using hostsim::Answer;
using hostsim::detail::InputSession;

// The cursor position the sampler is reading, while a drag runs.
struct MoEdJig::Drag {
    OdGePoint3d position;  // world
    DragStatus status = kNormal;
    // False when the sample equals the one before it; acquire() then returns kNoChange.
    bool moved = true;
};

namespace {

// Reads "x,y" or "x,y,z" in the current linear unit. Text without a comma is not a point, which
// leaves a lone number to be handled as other input.
std::optional<OdGePoint3d> typedPoint(const std::wstring& text) {
    std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        return std::nullopt;
    }
    double v[3] = {0.0, 0.0, 0.0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // For "1,2" the first comma is at 1, so "1" is parsed and start becomes 2. No further
        // comma is found, so "2" is the last field and z stays 0.
        std::size_t end = text.find(L',', start);
        auto value = hostsim::detail::parseDistance(
            text.substr(start, end == std::wstring::npos ? end : end - start),
            hostsim::detail::currentLinearUnit());
        // One unreadable field rejects the whole text, so no half-read point gets out.
        if (!value) {
            return std::nullopt;
        }
        v[i] = *value;
        if (end == std::wstring::npos) {
            break;
        }
        // A comma after the third number means a fourth field, so "1,2,3,4" is refused rather than
        // cut short.
        if (i == 2) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return OdGePoint3d(v[0], v[1], v[2]);
}

OdGePoint3d toWorld(const hostsim::Point& ucs) {
    double world[3];
    hostsim::detail::ucsToWorld(ucs.data(), world);
    return {world[0], world[1], world[2]};
}

// What one answer means to a jig: a status and, for kNormal, a point (world).
struct JigResult {
    // Starts as a cancel, so a missing answer, or one of a kind that a jig cannot take, ends the
    // jig without a point.
    MoEdJig::DragStatus status = MoEdJig::kCancel;
    OdGePoint3d point;
    std::vector<OdGePoint3d> samples;
};

JigResult interpret(InputSession& session, const std::optional<Answer>& answer) {
    JigResult result;
    if (!answer) {
        return result;
    }
    switch (answer->kind) {
        case Answer::Kind::jig:
            for (const auto& sample : answer->samples) {
                result.samples.push_back(toWorld(sample));
            }
            result.status = static_cast<MoEdJig::DragStatus>(answer->status);
            // The last sample is also the end point. Without samples the point keeps its default
            // value.
            if (!result.samples.empty()) {
                result.point = result.samples.back();
            }
            return result;
        case Answer::Kind::point:
            result.status = MoEdJig::kNormal;
            result.point = toWorld(answer->position);
            return result;
        case Answer::Kind::typed: {
            const std::wstring& text = answer->text;
            // Blank text counts as a plain Enter. It is tested first, so it reaches neither the
            // keyword match nor the point parser.
            if (text.find_first_not_of(L" \t") == std::wstring::npos) {
                result.status = MoEdJig::kNull;
            } else if (auto keyword = hostsim::detail::matchKeyword(session.keywords(), text);
                       keyword && keyword->index < 9) {
                // The keyword's index gives the status: index 0 becomes 1 and index 8 becomes 9. A
                // match with a higher index is passed over, and the text is tried as a point and
                // then kept as other input.
                result.status = static_cast<MoEdJig::DragStatus>(keyword->index + 1);
                // Records the keyword's global form, whatever form was typed.
                session.record().text = keyword->global;
            } else if (auto point = typedPoint(text)) {
                result.status = MoEdJig::kNormal;
                result.point = *point;
            } else {
                result.status = MoEdJig::kOther;
                session.record().text = text;
            }
            return result;
        }
        case Answer::Kind::status:
            result.status = answer->status == RTNONE  ? MoEdJig::kNull
                            : answer->status == RTCAN ? MoEdJig::kCancel
                                                      : MoEdJig::kOther;
            return result;
        default:
            hostsim::recordFailure(session.function() + " cannot take this answer: " +
                                   hostsim::utf8(hostsim::detail::echoOf(*answer)));
            return result;
    }
}

// Closes the session and writes the outcome to its record. The point is added for kNormal alone,
// since other statuses do not deliver one.
int endJig(InputSession& session, MoEdJig::DragStatus status, const OdGePoint3d& point) {
    // Keeps what the input noted before (its base point).
    session.record().detail += L"drag=" + std::to_wstring(static_cast<int>(status));
    if (status == MoEdJig::kNormal) {
        double p[3] = {point.x, point.y, point.z};
        session.record().detail += L" point=(" + hostsim::text::point(p) + L")";
    }
    // Three statuses have a result code of their own; the rest, such as a keyword's status or
    // kOther, finish as RTKWORD.
    return session.finish(status == MoEdJig::kNormal   ? RTNORM
                          : status == MoEdJig::kCancel ? RTCAN
                          : status == MoEdJig::kNull   ? RTNONE
                                                       : RTKWORD);
}

}  // namespace

MoEdJig::MoEdJig() = default;
MoEdJig::~MoEdJig() = default;

// While these three defaults are in effect, drag() accepts and updates each sample, but with no
// entity it logs no step as drawn.
MoEdJig::DragStatus MoEdJig::sampler() {
    return kNormal;
}
bool MoEdJig::update() {
    return true;
}
OdDbEntity* MoEdJig::entity() const {
    return nullptr;
}

void MoEdJig::setDispPrompt(const wchar_t* prompt) {
    // Null clears the prompt, so dispPrompt() returns an empty text rather than null.
    m_prompt = prompt ? prompt : L"";
}
const wchar_t* MoEdJig::dispPrompt() const {
    return m_prompt.c_str();
}
void MoEdJig::setKeywordList(const wchar_t* keywords) {
    m_keywords = keywords ? keywords : L"";
}
const wchar_t* MoEdJig::keywordList() const {
    return m_keywords.c_str();
}
void MoEdJig::setUserInputControls(int controls) {
    m_controls = controls;
}
int MoEdJig::userInputControls() const {
    return m_controls;
}

MoEdJig::DragStatus MoEdJig::drag() {
    InputSession session("MoEdJig::drag", m_prompt.c_str(), -1, m_keywords, m_controls);
    JigResult result = interpret(session, session.next());
    Drag drag;
    // From here until the reset below, an acquirePoint() call made inside sampler() reads this
    // local step and does not consume another answer.
    m_drag = &drag;
    OdGePoint3d last;
    bool first = true;
    for (const auto& sample : result.samples) {
        drag.position = sample;
        drag.status = kNormal;
        // The first sample counts as moved because there is nothing to compare it with. Samples A,
        // A, B give true, false, true.
        drag.moved = first || sample != last;
        first = false;
        last = sample;
        DragStatus sampled = sampler();
        // update() runs only if the sampler returned kNormal, and entity() only if update()
        // succeeded. A step that the sampler reports as kNoChange is still logged, but without
        // "drawn".
        bool updated = sampled == kNormal && update();
        OdDbEntity* drawn = updated ? entity() : nullptr;
        double p[3] = {sample.x, sample.y, sample.z};
        hostsim::TranscriptEntry entry{hostsim::TranscriptEntry::Kind::jigDraw,
                                       "MoEdJig::drag",
                                       L"sample=(" + hostsim::text::point(p) + L") sampler=" +
                                           std::to_wstring(static_cast<int>(sampled)) +
                                           (drawn ? L" drawn" : L""),
                                       {}};
        hostsim::detail::addEntry(std::move(entry));
    }
    // The end of the drag reaches the sampler too: the accepted point, or the status.
    drag.position = result.point;
    drag.status = result.status;
    // The end point of a sampled drag equals its last sample. Without this, acquire() would return
    // kNoChange and the final update() could be skipped.
    drag.moved = true;
    // The sampler is told about a cancel or keyword too, but the entity is updated only when both
    // the sampler and the answer are normal.
    if (sampler() == kNormal && result.status == kNormal) {
        update();
    }
    // The step is a local variable, so the pointer must be cleared before returning; otherwise a
    // later acquire() would read a dead object.
    m_drag = nullptr;
    // The session and the caller get the status of the answer, not what the last sampler() call
    // returned.
    endJig(session, result.status, result.point);
    return result.status;
}

MoEdJig::DragStatus MoEdJig::acquire(OdGePoint3d& point, const OdGePoint3d* basePoint) {
    // Inside a drag the base point is not used. The point is written even when kNoChange is
    // returned, and left alone when the drag ended with another status.
    if (m_drag) {
        if (m_drag->status == kNormal) {
            point = m_drag->position;
            return m_drag->moved ? kNormal : kNoChange;
        }
        return m_drag->status;
    }
    InputSession session("MoEdJig::acquirePoint", m_prompt.c_str(), -1, m_keywords, m_controls);
    if (basePoint) {
        double p[3] = {basePoint->x, basePoint->y, basePoint->z};
        // The trailing space separates this from the "drag=" text that endJig() appends.
        session.record().detail = L"base=(" + hostsim::text::point(p) + L") ";
    }
    JigResult result = interpret(session, session.next());
    // On any other status the caller's point keeps its old value.
    if (result.status == kNormal) {
        point = result.point;
    }
    endJig(session, result.status, result.point);
    return result.status;
}

MoEdJig::DragStatus MoEdJig::acquirePoint(OdGePoint3d& point) {
    return acquire(point, nullptr);
}

MoEdJig::DragStatus MoEdJig::acquirePoint(OdGePoint3d& point, const OdGePoint3d& basePoint) {
    return acquire(point, &basePoint);
}

MoEdJig::DragStatus MoEdJig::acquireString(wchar_t (&text)[2049]) {
    InputSession session("MoEdJig::acquireString", m_prompt.c_str(), 2049, m_keywords, m_controls);
    auto answer = session.next();
    // Typed text is delivered as it stands, before interpret() could take it for a keyword, a
    // point or a blank Enter. Other kinds of answer go through interpret() below.
    if (answer && answer->kind == Answer::Kind::typed) {
        session.deliverText(answer->text, text, 2049);
        session.finish(RTNORM, answer->text);
        return kNormal;
    }
    JigResult result = interpret(session, answer);
    endJig(session, result.status, result.point);
    return result.status;
}
