// The value store beside a standard hash map doing the same find, type check and copy (a
// short, and a text into a string), with 4 and with 64 keys registered; then the store's
// writes, its document scope and the registry values, on their own.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include <hostsim/reset.h>
#include <plinthos/global_var_manager.h>
#include <plinthos/registry.h>
#include <sdk/resbuf.h>
#include <winsim/registry.h>

#include "pair_report.h"

namespace {

// These are the scope numbers passed as the first argument of reg; a key's scope is fixed there,
// while set and get name the key alone.
constexpr int kApplication = 1;
constexpr int kDocument = 2;
// Store, peer map and text writes share this 19-character text, so both sides of a pair copy the
// same length.
const wchar_t* const kFolder = L"C:\\Drawings\\Exports";

// The peer: what the store keeps for a key, in a hash map.
struct PeerValue {
    // The tag says which member counts: a reader checks it before the copy, and the other member
    // stays 0 or empty. RTNONE matches neither check.
    short type = RTNONE;
    short integer = 0;
    std::wstring text;
};
using PeerMap = std::unordered_map<std::wstring, PeerValue>;

// For example, keyName(L"short", 3) gives "bench.short.3". Store and peer both build their keys
// here, so the same kind and index name the same entry.
CString keyName(const wchar_t* kind, int index) {
    CString key;
    key.Format(L"bench.%s.%d", kind, index);
    return key;
}

// The store with `count` keys of each kind in application scope, and the bench keys of the
// document scope; the values of the last keys are read.
MoGlobalVarManager& store(int count) {
    // The store is kept between calls and rebuilt only when count changes, so repeated runs of a
    // benchmark skip the setup. The count must be above 0: a first call with 0 would match made
    // and dereference the null instance.
    static int made = 0;
    static MoGlobalVarManager* instance = nullptr;
    if (made != count) {
        hostsim::resetAll();  // one current document, a fresh store
        // Fetched after the reset, because a pointer from the previous count belongs to the store
        // that the reset replaced. References returned earlier go stale the same way.
        instance = MoGlobalVarManager::instance();
        for (int i = 0; i < count; ++i) {
            instance->reg(kApplication, keyName(L"short", i));
            // The braces make the argument a short; a plain 7 would be an int and could select
            // another overload.
            instance->set(keyName(L"short", i), short{7});
            instance->reg(kApplication, keyName(L"text", i));
            instance->set(keyName(L"text", i), CString(kFolder));
        }
        instance->reg(kDocument, L"bench.doc.short");
        instance->reg(kDocument, L"bench.doc.text");
        // Recorded last, so a setup that throws is started again by the next call.
        made = count;
    }
    return *instance;
}

// Holds two entries per index, so 8 for a count of 4 and 128 for 64.
PeerMap peer(int count) {
    PeerMap map;
    for (int i = 0; i < count; ++i) {
        map[keyName(L"short", i).GetString()] = PeerValue{RTSHORT, 7, {}};
        map[keyName(L"text", i).GetString()] = PeerValue{RTSTR, 0, kFolder};
    }
    return map;
}

void oursShort(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MoGlobalVarManager& values = store(count);
    // The key is built before the loop, so its formatting is not timed.
    const CString key = keyName(L"short", count - 1);
    short value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.get(key, value));
    }
}

void peerShort(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const PeerMap map = peer(count);
    // Converted once here, so that find does not build a temporary string on each pass.
    const std::wstring key = keyName(L"short", count - 1).GetString();
    short value = 0;
    for (auto _ : state) {
        const auto it = map.find(key);
        const bool found = it != map.end() && it->second.type == RTSHORT;
        if (found) {
            value = it->second.integer;
        }
        // Both results are consumed; otherwise the compiler could drop the check or the copy.
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(value);
    }
}

void oursText(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MoGlobalVarManager& values = store(count);
    const CString key = keyName(L"text", count - 1);
    CString value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.get(key, value));
    }
}

void peerText(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const PeerMap map = peer(count);
    const std::wstring key = keyName(L"text", count - 1).GetString();
    std::wstring value;
    for (auto _ : state) {
        const auto it = map.find(key);
        const bool found = it != map.end() && it->second.type == RTSTR;
        if (found) {
            value = it->second.text;
        }
        benchmark::DoNotOptimize(found);
        // Handing over the buffer's address makes the copied characters count as used.
        benchmark::DoNotOptimize(value.data());
    }
}

// Both read the same values.
bool bothAgree() {
    for (const int count : {4, 64}) {
        MoGlobalVarManager& values = store(count);
        const PeerMap map = peer(count);
        short ours = 0;
        CString text;
        // A get that succeeds returns 0. The order matters: each get fills its variable before the
        // comparison after it reads it, and a failed get ends the chain.
        if (values.get(keyName(L"short", count - 1), ours) != 0 ||
            ours != map.at(keyName(L"short", count - 1).GetString()).integer ||
            values.get(keyName(L"text", count - 1), text) != 0 ||
            map.at(keyName(L"text", count - 1).GetString()).text != text.GetString()) {
            return false;
        }
    }
    return true;
}

const wchar_t* documentKey(bool text) {
    return text ? L"bench.doc.text" : L"bench.doc.short";
}

void documentShort(benchmark::State& state) {
    MoGlobalVarManager& values = store(4);
    const CString key = documentKey(false);
    // Written on each call, since store() registers the document keys without giving them a value.
    values.set(key, short{7});
    short value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.get(key, value));
    }
}

void setShort(benchmark::State& state) {
    MoGlobalVarManager& values = store(4);
    const CString key = keyName(L"short", 0);
    short value = 0;
    for (auto _ : state) {
        // Each write differs from the one before; past 32767 the short wraps to -32768. Only key 0
        // changes, while the paired reads use the last key, 3 or 63, and still find 7.
        benchmark::DoNotOptimize(values.set(key, ++value));
    }
}

void setText(benchmark::State& state) {
    MoGlobalVarManager& values = store(4);
    const CString key = keyName(L"text", 0);
    const CString value(kFolder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.set(key, value));
    }
}

// The form that hands out a new copy, released as a caller would.
void getTextCopy(benchmark::State& state) {
    MoGlobalVarManager& values = store(4);
    const CString key = keyName(L"text", 0);
    for (auto _ : state) {
        wchar_t* copy = nullptr;
        benchmark::DoNotOptimize(values.get(key, copy));
        // The copy is hung on an RTSTR buffer so that odutRelRb frees the string together with the
        // buffer. The time therefore includes making and releasing that buffer.
        resbuf* holder = odutNewRb(RTSTR);
        holder->resval.rstring = copy;
        odutRelRb(holder);
    }
}

void registryRoundTrip(benchmark::State& state) {
    // Cleared before and after, so neither registry benchmark sees values left by the other.
    winsim::registry::reset();
    CMoEdRegistry key;
    CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Bench", key);
    int value = 0;
    for (auto _ : state) {
        // The value name carries a subkey path, unlike the bare LastFolder in the text round trip.
        key.SetValueI(L"Dialogs\\Options\\Count", ++value);
        benchmark::DoNotOptimize(key.GetValueI(L"Dialogs\\Options\\Count", 0));
    }
    // Closed before the reset, so the key is not still open when the registry under it is cleared.
    key.close();
    winsim::registry::reset();
}

void registryTextRoundTrip(benchmark::State& state) {
    winsim::registry::reset();
    CMoEdRegistry key;
    CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Bench", key);
    // The size must match the 260 passed to GetValueS; the text needs 20 characters with its
    // terminator.
    wchar_t buffer[260];
    for (auto _ : state) {
        key.SetValueS(L"LastFolder", kFolder);
        benchmark::DoNotOptimize(key.GetValueS(L"LastFolder", buffer, L"", 260));
    }
    key.close();
    winsim::registry::reset();
}

}  // namespace

// Argument: the number of keys of each kind.
BENCHMARK(oursShort)->Name("get/ours/short")->Arg(4)->Arg(64);
// The argument is appended to the name, giving "get/peer/short/64" beside "get/ours/short/64".
BENCHMARK(peerShort)->Name("get/peer/short")->Arg(4)->Arg(64);
BENCHMARK(oursText)->Name("get/ours/text")->Arg(4)->Arg(64);
BENCHMARK(peerText)->Name("get/peer/text")->Arg(4)->Arg(64);
BENCHMARK(documentShort);
BENCHMARK(setShort);
BENCHMARK(setText);
BENCHMARK(getTextCopy);
BENCHMARK(registryRoundTrip);
BENCHMARK(registryTextRoundTrip);

int main(int argc, char** argv) {
    return bench::runPairs(argc, argv, bothAgree);
}
