// The position of a real's last decimal.
#include <charconv>
#include <cmath>

#include <plinthos/units.h>

namespace wyutads {

int findRealLowestBit(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // The shortest fixed-point text that reads back as the value: its decimals are the ones
    // that matter, without the binary noise a long printf would show (0.1 has one). No
    // double needs more than about 330 characters; to_chars never writes past the end.
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return 0;
    }
    const char* point = text;
    while (point != end && *point != '.') {
        ++point;
    }
    return point == end ? 0 : -static_cast<int>(end - point - 1);
}

}  // namespace wyutads
