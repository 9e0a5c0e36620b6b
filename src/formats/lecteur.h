#pragma once
// Reader of the comma-separated items of a catalogue file, over the bytes of
// the whole file (read at once by the caller).
//
// Rules, as a comma-list reader reads strings:
// - an item ends at a comma or at a line end (CR LF, LF or CR alike); the
//   terminator is consumed with the item;
// - blanks (spaces and tabs) in front of an item are skipped, never past a line end;
// - an item that begins with a double quote runs to the next double quote,
//   line ends included; the quotes are dropped, commas inside are kept, and
//   whatever follows the closing quote up to the next comma or line end is
//   dropped; a quote that is never closed runs to the end of the file;
// - blanks at the end of an unquoted item are dropped too ("a , b" gives "a"
//   and "b"), so hand-aligned files read as written; quote an item to keep
//   its trailing blanks;
// - an empty line, two commas in a row, or a comma right before a line end
//   give an empty item ("a,\r\nb" gives "a", "", "b");
// - a comma as the very last byte ends the file: no empty item follows it;
// - NUL and every other byte are ordinary characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace dalmor {

class LecteurArticles {
public:
    explicit LecteurArticles(std::string_view octets) : d_(octets.data()), n_(static_cast<std::ptrdiff_t>(octets.size())) {}

    // The raw bytes of the next item (a view into the file), cut to
    // bornes::longueur_article_max. At the end of the file: an empty item.
    std::string_view suivant();
    // True when the item read last was longer, and cut; then its whole bytes.
    bool coupe() const { return coupe_; }
    std::string_view entier() const { return entier_; }
    // The next item, decoded from Windows-1252.
    std::string lire() { return decoder_article(suivant()); }

    // True once the whole file has been consumed; tested after each read.
    bool fin() const { return pos_ >= n_; }

    // Windows-1252 bytes of one item as text.
    static std::string decoder_article(std::string_view octets);

private:
    std::string_view article_entier();
    // Consumes the comma or line end at the current position, if any.
    void passer_terminateur();
    // Position of the next comma or line end from the current position (the
    // size of the file when there is none).
    std::ptrdiff_t prochain_terminateur();

    // Plain pointer and size: this loop runs over whole files for every
    // record shown, and must stay quick in unoptimised builds too.
    const char* d_;
    std::ptrdiff_t n_;
    std::ptrdiff_t pos_ = 0;
    // Next position of ',', '\r' and '\n' found by the last search; still
    // valid while it is not behind the current position, so that the file is
    // searched once for each of them, whatever the length of its lines.
    std::ptrdiff_t virgule_ = -1, cr_ = -1, lf_ = -1;
    bool coupe_ = false;
    std::string_view entier_;
};

} // namespace dalmor
