/*
 * Checks that depuis_cp1252 turns empty input, Latin-1 bytes, the bytes 0x80 to 0x9F and the five
 * undefined ones there into the expected UTF-8, keeping NUL bytes.
 */
#include "formats/texte.h"

#include <gtest/gtest.h>

using namespace dalmor;

TEST(Texte, PointsConnus)
{
    struct Cas {
        const char* octets;
        const char* texte;
    };
    const Cas cas[] = {
        {"", ""},
        {"Num\xe9ro en cours", "Numéro en cours"},
        {"\x80 \x9c\x9f", "€ œŸ"},
        {"\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(depuis_cp1252(c.octets), c.texte) << c.octets;
    // A zero byte is a character like any other.
    EXPECT_EQ(depuis_cp1252(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}
