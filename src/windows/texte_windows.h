#pragma once
// The core's UTF-8 text as the system's wide strings, and back.

#include <string>
#include <string_view>

namespace dalmor::windows {

std::wstring large(std::string_view utf8);
std::string etroit(std::wstring_view large);

} // namespace dalmor::windows
