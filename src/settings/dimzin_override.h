// DIMZIN changed for the length of one conversion.
#pragma once

namespace wyutads::detail {

// Saves DIMZIN (the value read when it reads with 5100 as RTSHORT, else 0), writes the new
// value, and writes the saved one back when it goes, whatever way the conversion ended.
class DimzinOverride {
  public:
    explicit DimzinOverride(short value);
    ~DimzinOverride();
    DimzinOverride(const DimzinOverride&) = delete;
    DimzinOverride& operator=(const DimzinOverride&) = delete;

  private:
    short m_saved = 0;
};

// A 16-bit system variable, or `fallback` when it does not read with 5100 as RTSHORT.
short shortVariableOr(const wchar_t* name, short fallback);

}  // namespace wyutads::detail
