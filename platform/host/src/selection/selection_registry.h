// The registry behind selection-set names.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <sdk/resbuf.h>
#include <winsim/call_log.h>

#include <host/selection.h>
#include "hostsim/answer.h"

namespace hostsim::detail {

constexpr std::int64_t kSetTag = 0x53534554;

struct SelectionSetRecord {
    std::vector<SelectedObject> members;
    std::string madeBy;
};

struct SelectionState {
    std::map<std::int64_t, SelectionSetRecord> live;  // by serial
    std::set<std::int64_t> freed;
    std::int64_t nextSerial = 1;
    std::vector<SelectedObject> pickfirst;
    std::vector<SelectedObject> gripSet;
    std::vector<SelectedObject> previous;
    // The members of the last selection that selected something.
    std::vector<SelectedObject> current;
    MoEdSSInputCallback keywordCallback = nullptr;
    MoEdSSInputCallback otherCallback = nullptr;
};

SelectionState& selectionState();

Name makeSet(std::vector<SelectedObject> members, std::string madeBy);
SelectionSetRecord* findSet(const std::int64_t* name);
std::wstring nameText(const std::int64_t* name);
bool sameEntity(const Name& a, const std::int64_t* b);

void reportUnfreedSelectionSets();

// One selection: the input behind moedSSGet and CWySSGet::ssget. extra: more arguments to
// record (flags, preview).
int runSelection(const char* function, const wchar_t* mode, const void* p1, const void* p2,
                 const resbuf* filter, ads_name set, const std::wstring& extra);

// The selection services and pool entries handed out.
void resetSelectionService();

// The member information chain of moedSSNameX (layout in <host/selection.h>).
resbuf* memberChain(const SelectedObject& member, bool marker32);

}  // namespace hostsim::detail
