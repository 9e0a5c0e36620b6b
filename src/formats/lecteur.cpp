#include "formats/lecteur.h"

#include "formats/texte.h"

#include <array>
#include <cstring>
#include <optional>

namespace dalmor {

namespace {
// Windows-1252 is a single-byte code page: each byte is one UTF-16 unit, so
// the codec decodes all 256 bytes once and items are decoded by lookup.
std::optional<std::array<char16_t, 256>> construire_table()
{
    char octets[256];
    for (int i = 0; i < 256; ++i)
        octets[i] = static_cast<char>(i);
    const QString texte = depuis_cp1252(QByteArrayView(octets, 256));
    if (texte.size() != 256)
        return std::nullopt;
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = texte[i].unicode();
    return table;
}

// Refreshes the cached next position of `c` when it lies behind `pos`.
inline void chercher(const char* d, qsizetype n, qsizetype pos, char c, qsizetype& prochain)
{
    if (prochain >= pos)
        return;
    const void* trouve = pos < n ? std::memchr(d + pos, c, static_cast<size_t>(n - pos)) : nullptr;
    prochain = trouve ? static_cast<const char*>(trouve) - d : n;
}
} // namespace

qsizetype LecteurArticles::prochain_terminateur()
{
    chercher(d_, n_, pos_, ',', virgule_);
    chercher(d_, n_, pos_, '\r', cr_);
    chercher(d_, n_, pos_, '\n', lf_);
    qsizetype p = virgule_ < cr_ ? virgule_ : cr_;
    return p < lf_ ? p : lf_;
}

void LecteurArticles::passer_terminateur()
{
    if (pos_ >= n_)
        return;
    const char c = d_[pos_];
    if (c == ',' || c == '\n') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < n_ && d_[pos_] == '\n')
            ++pos_;
    }
}

QByteArrayView LecteurArticles::suivant()
{
    while (pos_ < n_ && (d_[pos_] == ' ' || d_[pos_] == '\t'))
        ++pos_;
    if (pos_ >= n_)
        return {};

    if (d_[pos_] == '"') {
        const qsizetype debut = pos_ + 1;
        const void* q = debut < n_ ? std::memchr(d_ + debut, '"', static_cast<size_t>(n_ - debut)) : nullptr;
        if (!q) {
            pos_ = n_;
            return QByteArrayView(d_ + debut, n_ - debut);
        }
        const qsizetype fin_article = static_cast<const char*>(q) - d_;
        pos_ = fin_article + 1;
        pos_ = prochain_terminateur(); // what follows the closing quote is dropped
        passer_terminateur();
        return QByteArrayView(d_ + debut, fin_article - debut);
    }

    const qsizetype debut = pos_;
    pos_ = prochain_terminateur();
    qsizetype fin_article = pos_;
    while (fin_article > debut && (d_[fin_article - 1] == ' ' || d_[fin_article - 1] == '\t'))
        --fin_article;
    passer_terminateur();
    return QByteArrayView(d_ + debut, fin_article - debut);
}

QString LecteurArticles::decoder_article(QByteArrayView octets)
{
    static const std::optional<std::array<char16_t, 256>> table = construire_table();
    if (!table)
        return depuis_cp1252(octets);
    QString texte(octets.size(), Qt::Uninitialized);
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data());
    const auto* entree = reinterpret_cast<const unsigned char*>(octets.data());
    for (qsizetype i = 0; i < octets.size(); ++i)
        sortie[i] = (*table)[entree[i]];
    return texte;
}

} // namespace dalmor
