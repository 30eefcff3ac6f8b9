/*
 * Records draw, redraw and regen requests as transcript entries instead of producing graphics, and
 * answers the colour query from stored settings. Two function-local statics hold the state, an
 * armed draw failure and the colours, and resetDisplay puts both back to their defaults. A draw
 * that was told to fail returns the chosen status and leaves no entry.
 */
#include <host/display.h>

#include "command_line/session.h"
#include "hostsim/display.h"

namespace hostsim {

namespace {

struct GrDrawFailure {
    bool armed = false;
    int status = RTNORM;
    int skip = 0;
};

GrDrawFailure& grDrawFailure() {
    static GrDrawFailure failure;
    return failure;
}

struct Colours {
    MoColorSettings settings{RGB(33, 40, 48), RGB(255, 255, 255), RGB(225, 227, 230)};
    bool unreadable = false;
};

Colours& colours() {
    static Colours state;
    return state;
}

}  // namespace

MoColorSettings& currentColours() {
    return colours().settings;
}

void makeColoursUnreadable(bool unreadable) {
    colours().unreadable = unreadable;
}

void failGrDraw(int status, int skip) {
    grDrawFailure() = {true, status, skip};
}

void resetDisplay() {
    grDrawFailure() = {};
    colours() = {};
}

}  // namespace hostsim

using hostsim::TranscriptEntry;

int moedGrDraw(const ads_point from, const ads_point to, int colour, int highlight) {
    auto& failure = hostsim::grDrawFailure();
    // The && keeps skip from counting down while nothing is armed. With skip 2 the first two draws
    // see 2 and 1 and are recorded; the third sees 0, returns the status and disarms, so later
    // draws succeed again.
    if (failure.armed && failure.skip-- == 0) {
        failure.armed = false;
        return failure.status;
    }
    TranscriptEntry entry{TranscriptEntry::Kind::grDraw, "moedGrDraw", L"", {}};
    for (int i = 0; i < 3; ++i) {
        entry.from[i] = from ? from[i] : 0.0;
        entry.to[i] = to ? to[i] : 0.0;
    }
    entry.colour = colour;
    entry.highlight = highlight;
    hostsim::detail::addEntry(std::move(entry));
    return RTNORM;
}

int moedRedraw(const ads_name name, int mode) {
    TranscriptEntry entry{TranscriptEntry::Kind::redraw, "moedRedraw", L"", {}};
    if (name) {
        entry.name = {name[0], name[1]};
    }
    entry.mode = mode;
    hostsim::detail::addEntry(std::move(entry));
    return RTNORM;
}

int moedPostRegenAll() {
    TranscriptEntry entry{TranscriptEntry::Kind::regen, "moedPostRegenAll", L"", {}};
    hostsim::detail::addEntry(std::move(entry));
    return RTNORM;
}

BOOL moedGetCurrentColors(MoColorSettings* settings) {
    // On FALSE the caller's struct stays as it was.
    if (settings == nullptr || hostsim::colours().unreadable) {
        return FALSE;
    }
    *settings = hostsim::colours().settings;
    return TRUE;
}
