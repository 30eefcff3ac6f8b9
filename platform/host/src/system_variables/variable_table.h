// The system-variable table as the stand-ins read it themselves: a variable, and a handle that
// finds one once and reads it again without a lookup.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include <sdk/resbuf.h>

namespace hostsim::detail {

struct Variable {
    short type = RTSHORT;
    double values[3] = {0.0, 0.0, 0.0};  // RTREAL, RTANG, RTORINT (first), RTPOINT, RT3DPOINT
    std::int32_t integer = 0;            // RTSHORT, RTLONG
    std::int64_t name[2] = {0, 0};       // RTENAME, RTPICKS
    std::wstring text;                   // RTSTR
    bool readOnly = false;
    bool unreadable = false;
    bool unwritable = false;
};

// Counts the changes that move or drop variables: adding or removing one, a reset.
extern std::atomic<std::uint64_t> variableGeneration;

// The variable of the name in any case, or null.
Variable* findVariable(std::wstring_view name);

// A variable found once by name and read again without a lookup until the table changes
// (variableGeneration). A handle may be shared by threads (what it keeps is atomic); the
// table itself is the host's, read from one thread.
class VariableHandle {
  public:
    explicit VariableHandle(std::wstring name) : m_name(std::move(name)) {}

    const Variable* get() const {
        if (m_generation.load(std::memory_order_relaxed) !=
            variableGeneration.load(std::memory_order_relaxed)) {
            findAgain();
        }
        return m_place.load(std::memory_order_relaxed);
    }
    // The value of an RTSHORT or RTLONG variable, else the fallback.
    int integer(int fallback) const {
        const Variable* var = get();
        if (!var || (var->type != RTSHORT && var->type != RTLONG)) {
            return fallback;
        }
        return var->type == RTSHORT ? static_cast<short>(var->integer) : var->integer;
    }

  private:
    void findAgain() const;

    std::wstring m_name;
    mutable std::atomic<const Variable*> m_place{nullptr};
    mutable std::atomic<std::uint64_t> m_generation{0};  // of the table when found; 0 never
};

}  // namespace hostsim::detail
