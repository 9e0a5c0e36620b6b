#pragma once
// Readable values in test failure messages: byte strings are shown in full,
// the zero bytes they may hold included.

#include <ostream>
#include <string>
#include <string_view>

namespace dalmor::test {
inline void imprimer(std::string_view s, std::ostream* os) { *os << '"' << s << '"'; }
} // namespace dalmor::test
