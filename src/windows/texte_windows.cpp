/*
 * Converts text between UTF-8 and UTF-16 in two passes: the first call only measures the result's
 * length in code units, the second fills a string of exactly that length.
 */
#include "windows/texte_windows.h"

#include <windows.h>

namespace dalmor::windows {

std::wstring large(std::string_view utf8)
{
    // An empty input returns early, since a zero length would make the measuring call fail.
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring r(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), r.data(), n);
    return r;
}

std::string etroit(std::wstring_view texte)
{
    if (texte.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string r(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), r.data(), n, nullptr, nullptr);
    return r;
}

} // namespace dalmor::windows
