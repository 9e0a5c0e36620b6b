/*
 * Implements LecteurArticles' reading over one in-memory buffer. article_entier finds one item's
 * bounds by the header's rules, and suivant records the whole item and cuts it to the length cap.
 * decoder_article turns item bytes from Windows-1252 into UTF-8 through a table built on first
 * use. One cached position per terminator keeps each memchr search moving forward only.
 */
#include "formats/lecteur.h"

#include "formats/bornes.h"
#include "formats/texte.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace dalmor {

namespace {
// Windows-1252 is a single-byte code page: each byte is one character, so
// the table decodes all 256 bytes once and items are decoded by lookup.
struct TableCp1252 {
    // longueur gives how many of each slot's bytes are used; the rest stay zeroed by t{}.
    char utf8[256][4]; // the UTF-8 of each byte (at most 3 bytes)
    unsigned char longueur[256];
};
TableCp1252 construire_table()
{
    TableCp1252 t{};
    for (int i = 0; i < 256; ++i) {
        const char octet = static_cast<char>(i);
        const std::string texte = depuis_cp1252(std::string_view(&octet, 1));
        t.longueur[i] = static_cast<unsigned char>(texte.size());
        std::memcpy(t.utf8[i], texte.data(), texte.size());
    }
    return t;
}

// Refreshes the cached next position of `c` when it lies behind `pos`.
inline void chercher(const char* d, std::ptrdiff_t n, std::ptrdiff_t pos, char c, std::ptrdiff_t& prochain)
{
    // A cached position at or past pos is still the next occurrence, since reading only moves
    // forward; the initial -1 forces the first search.
    if (prochain >= pos)
        return;
    const void* trouve = pos < n ? std::memchr(d + pos, c, static_cast<size_t>(n - pos)) : nullptr;
    // No occurrence caches n, which sorts after any real terminator in prochain_terminateur.
    prochain = trouve ? static_cast<const char*>(trouve) - d : n;
}
} // namespace

std::ptrdiff_t LecteurArticles::prochain_terminateur()
{
    chercher(d_, n_, pos_, ',', virgule_);
    chercher(d_, n_, pos_, '\r', cr_);
    chercher(d_, n_, pos_, '\n', lf_);
    std::ptrdiff_t p = virgule_ < cr_ ? virgule_ : cr_;
    return p < lf_ ? p : lf_;
}

void LecteurArticles::passer_terminateur()
{
    if (pos_ >= n_)
        return;
    const char c = d_[pos_];
    // A CR followed by LF is consumed as one line end, so CR LF never yields an empty item between
    // the two bytes.
    if (c == ',' || c == '\n') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < n_ && d_[pos_] == '\n')
            ++pos_;
    }
}

std::string_view LecteurArticles::suivant()
{
    // entier_ keeps the uncut item so that coupe() and entier() describe the last read.
    entier_ = article_entier();
    coupe_ = entier_.size() > bornes::longueur_article_max;
    return coupe_ ? entier_.substr(0, bornes::longueur_article_max) : entier_;
}

std::string_view LecteurArticles::article_entier()
{
    // Only spaces and tabs are skipped, never CR or LF, so an empty line still gives an empty
    // item.
    while (pos_ < n_ && (d_[pos_] == ' ' || d_[pos_] == '\t'))
        ++pos_;
    if (pos_ >= n_)
        return {};

    if (d_[pos_] == '"') {
        const std::ptrdiff_t debut = pos_ + 1;
        const void* q = debut < n_ ? std::memchr(d_ + debut, '"', static_cast<size_t>(n_ - debut)) : nullptr;
        if (!q) {
            // An unclosed quote takes the rest of the file, without the quote.
            pos_ = n_;
            return std::string_view(d_ + debut, static_cast<std::size_t>(n_ - debut));
        }
        const std::ptrdiff_t fin_article = static_cast<const char*>(q) - d_;
        pos_ = fin_article + 1;
        // For example, "a,b" x,c gives the items a,b and then c.
        pos_ = prochain_terminateur(); // what follows the closing quote is dropped
        passer_terminateur();
        return std::string_view(d_ + debut, static_cast<std::size_t>(fin_article - debut));
    }

    const std::ptrdiff_t debut = pos_;
    pos_ = prochain_terminateur();
    std::ptrdiff_t fin_article = pos_;
    // Trailing blanks stop at debut, so an item of blanks only comes out empty.
    while (fin_article > debut && (d_[fin_article - 1] == ' ' || d_[fin_article - 1] == '\t'))
        --fin_article;
    passer_terminateur();
    return std::string_view(d_ + debut, static_cast<std::size_t>(fin_article - debut));
}

std::string LecteurArticles::decoder_article(std::string_view octets)
{
    static const TableCp1252 table = construire_table();
    std::string texte;
    texte.reserve(octets.size());
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            texte += c;
        else
            texte.append(table.utf8[b], table.longueur[b]);
    }
    return texte;
}

} // namespace dalmor
