/*
 * Converts Windows-1252 bytes to UTF-8 and works on UTF-8 text by code point: decoding, encoding,
 * checking and repair, case mapping, caseless comparison, trimming and counting in UTF-16 units.
 * point_suivant is the decoder the other functions go through. It turns each malformed byte into
 * U+FFFD and always moves forward by at least one byte, so loops over any input end. ajouter_utf8
 * is the matching encoder. Case mapping covers fixed ranges and the paires table, and any other
 * code point maps to itself.
 */
#include "formats/texte.h"

namespace dalmor {

namespace {

// Windows-1252 is Latin-1 but for 0x80 to 0x9F. The five bytes it leaves
// undefined there give the control character of the same value, as the
// converters of ICU and of Windows do. A table rather than a converter: the
// converter's library and data would be read from the disc before the first
// frame, for the one file read then (interface.ini).
constexpr char16_t de_80_a_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Pairs of cases outside the simple ranges below.
struct Paire {
    // majuscule and minuscule search these pairs before their range rules, each function skipping
    // one entry.
    char32_t majuscule, minuscule;
};
constexpr Paire paires[] = {
    {0x0178, 0x00FF}, {0x0191, 0x0192}, {0x039C, 0x00B5}, {0x0152, 0x0153}, {0x0160, 0x0161},
    {0x017D, 0x017E}, {0x0130, 0x0069},
};

} // namespace

std::string depuis_cp1252(std::string_view octets)
{
    std::string texte;
    texte.reserve(octets.size() + octets.size() / 8);
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 are copied as they are, NUL included. Bytes from 0xA0 up are their own
        // code point, so 0xE9 becomes C3 A9.
        if (b < 0x80)
            texte += c;
        else
            ajouter_utf8(texte, b < 0xA0 ? char32_t(de_80_a_9f[b - 0x80]) : char32_t(b));
    }
    return texte;
}

// Decodes the code point at byte i, which must be below t.size(), and moves i past it. Any of
// these gives U+FFFD and moves i by one byte only: a stray continuation byte, lead bytes C0, C1 or
// F5 to FF, a missing continuation byte, an overlong form, a value above 0x10FFFF or a surrogate.
// Example: for C3 A9, suite is 1 and c is 0x03, then (0x03 << 6) | 0x29 = 0xE9, and i moves by
// two.
char32_t point_suivant(std::string_view t, std::size_t& i)
{
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char b = o(i);
    int suite = 0;
    char32_t c = 0, min = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if (b >= 0xC2 && b < 0xE0) {
        suite = 1, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
        suite = 2, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b < 0xF5) {
        suite = 3, c = b & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= suite; ++k) {
        if (i + k >= t.size() || (o(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (o(i + k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(suite) + 1;
    return c;
}

// Encodes c in one to four bytes chosen by its range: 0xE9 is below 0x800 and gives 0xC0 | 3 = C3,
// then 0x80 | 0x29 = A9.
void ajouter_utf8(std::string& t, char32_t c)
{
    if (c < 0x80) {
        t += static_cast<char>(c);
    } else if (c < 0x800) {
        t += static_cast<char>(0xC0 | (c >> 6));
        t += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        t += static_cast<char>(0xE0 | (c >> 12));
        t += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        t += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        t += static_cast<char>(0xF0 | (c >> 18));
        t += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        t += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        t += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool utf8_valide(std::string_view octets)
{
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t avant = i;
        // A U+FFFD decoded from the three bytes EF BF BD is a real character in the text. Any
        // other U+FFFD comes from a malformed byte and fails the check.
        if (point_suivant(octets, i) == 0xFFFD && !(i - avant == 3 && octets.substr(avant, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

// Valid text is returned unchanged. Otherwise each malformed byte becomes EF BF BD and the rest is
// encoded again as read.
std::string utf8_repare(std::string_view octets)
{
    if (utf8_valide(octets))
        return std::string(octets);
    std::string r;
    r.reserve(octets.size() + 8);
    for (std::size_t i = 0; i < octets.size();)
        ajouter_utf8(r, point_suivant(octets, i));
    return r;
}

// Order matters: the Latin-1 shift and the pair table are tried before the block rule. From 0x0100
// to 0x017F an odd code point maps to the even one below it (0x0101 gives 0x0100). From 0x0139 to
// 0x0148 and from 0x0179 to 0x017E an even one maps to the odd one below it (0x013A gives 0x0139).
// 0x0131 gives 'I'.
char32_t majuscule(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    for (const Paire& p : paires)
        if (p.minuscule == c && c != 0x0069)
            return p.majuscule;
    if (c >= 0x0100 && c <= 0x017F) {
        // Latin Extended-A: pairs, the capital first, with the offset changing at 0x0138
        if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
            return c % 2 == 0 ? c - 1 : c;
        if (c != 0x0131 && c != 0x0138 && c != 0x0149 && c != 0x017F)
            return c % 2 == 1 ? c - 1 : c;
        return c == 0x0131 ? 'I' : c;
    }
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2)
        return c - 0x20;
    if (c == 0x03C2)
        return 0x03A3;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    return c;
}

char32_t minuscule(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    for (const Paire& p : paires)
        if (p.majuscule == c && c != 0x039C)
            return p.minuscule;
    if (c >= 0x0100 && c <= 0x017F) {
        if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
            return c % 2 == 1 ? c + 1 : c;
        if (c != 0x0131 && c != 0x0138 && c != 0x0149 && c != 0x017F)
            return c % 2 == 0 ? c + 1 : c;
        return c;
    }
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    return c;
}

std::string en_majuscules(std::string_view texte)
{
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t debut = i;
        const char32_t c = point_suivant(texte, i);
        // Malformed bytes are copied raw rather than as U+FFFD. 0xDF becomes the two letters "SS",
        // so the result can be longer than the input.
        if (c == 0xFFFD)
            r.append(texte.substr(debut, i - debut)); // kept as it was
        else if (c == 0xDF)
            r += "SS";
        else
            ajouter_utf8(r, majuscule(c));
    }
    return r;
}

bool egal_sans_casse(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Each step decodes one code point from each side and compares their minuscule forms, so
        // C3 89 matches C3 A9. Both strings must run out together.
        if (minuscule(point_suivant(a, i)) != minuscule(point_suivant(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

bool est_blanc(char32_t c)
{
    return (c >= 9 && c <= 13) || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F
           || c == 0x205F || c == 0x3000;
}

std::string_view rogner(std::string_view texte)
{
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t i = debut;
        if (!est_blanc(point_suivant(texte, i)))
            break;
        debut = i;
    }
    std::size_t fin = texte.size();
    while (fin > debut) {
        // back to the start of the last character
        std::size_t k = fin - 1;
        // Steps back over at most three continuation bytes to where the last character should
        // start. Decoding from there must give a blank and end exactly at fin, or the back scan
        // landed in a malformed sequence and trimming stops. Example: for "a" C2 A0, k becomes 1,
        // 0xA0 decodes ending at 3, and fin becomes 1.
        while (k > debut && (static_cast<unsigned char>(texte[k]) & 0xC0) == 0x80 && fin - k < 4)
            --k;
        std::size_t i = k;
        if (!est_blanc(point_suivant(texte, i)) || i != fin)
            break;
        fin = k;
    }
    // The result views the input, so it must not outlive it.
    return texte.substr(debut, fin - debut);
}

std::size_t unites_utf16(std::string_view texte)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size();)
        n += point_suivant(texte, i) >= 0x10000 ? 2 : 1;
    return n;
}

// Returns the longest prefix whose UTF-16 length is at most n, never splitting a character. With n
// = 1 and a four-byte character first, the result is empty.
std::string_view premieres_unites_utf16(std::string_view texte, std::size_t n)
{
    std::size_t i = 0, unites = 0;
    while (i < texte.size()) {
        std::size_t suivant = i;
        const std::size_t u = point_suivant(texte, suivant) >= 0x10000 ? 2 : 1;
        if (unites + u > n)
            break;
        unites += u;
        i = suivant;
    }
    return texte.substr(0, i);
}

// Skips n code points, each malformed byte counting as one, and returns the rest. An n past the
// end gives an empty view.
std::string_view apres_caracteres(std::string_view texte, std::size_t n)
{
    std::size_t i = 0;
    for (; n > 0 && i < texte.size(); --n)
        point_suivant(texte, i);
    return texte.substr(i);
}

} // namespace dalmor
