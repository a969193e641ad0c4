// The number texts of many values, as one text: what the browser edition's test compares
// between the page's build (where the number rules read and write through the C library) and
// the desktop's (through <charconv>).
#pragma once

#include <cstdint>
#include <string>

namespace orvanel {

// For `count` values drawn from `seed` (singles of any bits, doubles of any bits, whole numbers,
// singles through their 7-digit text), one line each: NumberText, the bits of WrittenValue, the
// saved files' plain decimal and the bits of TextToNumber of the number text.
std::string NumberSamples(std::uint64_t seed, int count);

}  // namespace orvanel
