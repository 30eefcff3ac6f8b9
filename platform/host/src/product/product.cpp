/*
 * Holds one replaceable product key for the whole process.
 */
#include <host/product.h>

#include <string>

#include "hostsim/product.h"

namespace hostsim {

namespace {

const wchar_t* const kDefaultProductKey = L"Software\\Host\\R1";

std::wstring& productKey() {
    static std::wstring key = kDefaultProductKey;
    return key;
}

}  // namespace

void setProductKey(std::wstring key) {
    productKey() = std::move(key);
}

void resetProduct() {
    productKey() = kDefaultProductKey;
}

}  // namespace hostsim

const wchar_t* morxProductKey() {
    // Points into the stored key, so setProductKey() or resetProduct() can invalidate it.
    return hostsim::productKey().c_str();
}
