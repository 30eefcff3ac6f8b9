// Per-call cost of the value store (a short and a text, set and read, in application and
// document scope) and of a registry value written and read back through CMoEdRegistry.
#include <benchmark/benchmark.h>

#include <hostsim/reset.h>
#include <plinthos/global_var_manager.h>
#include <plinthos/registry.h>
#include <sdk/resbuf.h>
#include <winsim/registry.h>

namespace {

constexpr int kApplication = 1;
constexpr int kDocument = 2;

MoGlobalVarManager& store() {
    static MoGlobalVarManager* instance = [] {
        hostsim::resetAll();  // one current document
        MoGlobalVarManager* made = MoGlobalVarManager::instance();
        made->reg(kApplication, L"bench.app.short");
        made->reg(kApplication, L"bench.app.text");
        made->reg(kDocument, L"bench.doc.short");
        made->reg(kDocument, L"bench.doc.text");
        return made;
    }();
    return *instance;
}

const wchar_t* shortKey(int mode) {
    return mode == kApplication ? L"bench.app.short" : L"bench.doc.short";
}
const wchar_t* textKey(int mode) {
    return mode == kApplication ? L"bench.app.text" : L"bench.doc.text";
}

void setShort(benchmark::State& state) {
    const CString key = shortKey(static_cast<int>(state.range(0)));
    short value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store().set(key, ++value));
    }
}

void getShort(benchmark::State& state) {
    const CString key = shortKey(static_cast<int>(state.range(0)));
    store().set(key, short{7});
    short value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store().get(key, value));
    }
}

void setText(benchmark::State& state) {
    const CString key = textKey(static_cast<int>(state.range(0)));
    const CString value(L"C:\\Drawings\\Exports");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store().set(key, value));
    }
}

void getText(benchmark::State& state) {
    const CString key = textKey(static_cast<int>(state.range(0)));
    store().set(key, CString(L"C:\\Drawings\\Exports"));
    CString value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store().get(key, value));
    }
}

// The form that hands out a new copy, released as a caller would.
void getTextCopy(benchmark::State& state) {
    const CString key = textKey(static_cast<int>(state.range(0)));
    store().set(key, CString(L"C:\\Drawings\\Exports"));
    for (auto _ : state) {
        wchar_t* copy = nullptr;
        benchmark::DoNotOptimize(store().get(key, copy));
        resbuf* holder = odutNewRb(RTSTR);
        holder->resval.rstring = copy;
        odutRelRb(holder);
    }
}

void registryRoundTrip(benchmark::State& state) {
    winsim::registry::reset();
    CMoEdRegistry key;
    CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Bench", key);
    int value = 0;
    for (auto _ : state) {
        key.SetValueI(L"Dialogs\\Options\\Count", ++value);
        benchmark::DoNotOptimize(key.GetValueI(L"Dialogs\\Options\\Count", 0));
    }
    key.close();
    winsim::registry::reset();
}

void registryTextRoundTrip(benchmark::State& state) {
    winsim::registry::reset();
    CMoEdRegistry key;
    CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Bench", key);
    wchar_t buffer[260];
    for (auto _ : state) {
        key.SetValueS(L"LastFolder", L"C:\\Drawings\\Exports");
        benchmark::DoNotOptimize(key.GetValueS(L"LastFolder", buffer, L"", 260));
    }
    key.close();
    winsim::registry::reset();
}

}  // namespace

// Argument: 1 application scope, 2 document scope.
BENCHMARK(setShort)->Arg(kApplication)->Arg(kDocument);
BENCHMARK(getShort)->Arg(kApplication)->Arg(kDocument);
BENCHMARK(setText)->Arg(kApplication)->Arg(kDocument);
BENCHMARK(getText)->Arg(kApplication)->Arg(kDocument);
BENCHMARK(getTextCopy)->Arg(kApplication)->Arg(kDocument);
BENCHMARK(registryRoundTrip);
BENCHMARK(registryTextRoundTrip);

BENCHMARK_MAIN();
