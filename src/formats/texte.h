#pragma once
// Text of the core: UTF-8 in std::string. The CD's files are in the 8-bit
// Western Windows code page (Windows-1252), decoded here by a table.

#include <cstddef>
#include <string>
#include <string_view>

namespace dalmor {

// Decodes Windows-1252 bytes into UTF-8.
std::string depuis_cp1252(std::string_view octets);

// The next code point of UTF-8 text at `i`, moving `i` past it. A byte that
// does not start a well-formed sequence is taken alone, as U+FFFD.
char32_t point_suivant(std::string_view texte, std::size_t& i);
// Appends the UTF-8 of a code point.
void ajouter_utf8(std::string& texte, char32_t c);
// True when the bytes are well-formed UTF-8.
bool utf8_valide(std::string_view octets);
// The text with each byte that does not start a well-formed sequence
// replaced by U+FFFD, so that whatever shows it gets UTF-8.
std::string utf8_repare(std::string_view octets);

// Upper and lower case of one code point, over the letters a Western CD can
// hold (those of Windows-1252 and of the Latin, Greek and Cyrillic blocks).
char32_t majuscule(char32_t c);
char32_t minuscule(char32_t c);
// The text in upper case ('ß' becomes "SS").
std::string en_majuscules(std::string_view texte);
// Equal without regard to case.
bool egal_sans_casse(std::string_view a, std::string_view b);

// The text without its leading and trailing blanks (Unicode's spaces, the
// no-break space of Windows-1252 among them).
std::string_view rogner(std::string_view texte);
bool est_blanc(char32_t c);

// Length in UTF-16 code units (the unit of the Windows text buffers), and
// the first `n` of them, never cutting a character in two.
std::size_t unites_utf16(std::string_view texte);
std::string_view premieres_unites_utf16(std::string_view texte, std::size_t n);
// The text after its first `n` characters.
std::string_view apres_caracteres(std::string_view texte, std::size_t n);

} // namespace dalmor
