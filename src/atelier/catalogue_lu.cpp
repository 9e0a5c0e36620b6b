/*
 * Holds a catalogue's bytes and cuts them into items with the item reader. Each item is kept as a
 * view into the owned buffer and found again on its line through a table of line starts. Items
 * that start an entry are indexed up to the list's limit, so an entry's record and the line of any
 * item are found without reading the file again. The views stay valid only as long as the object,
 * which cannot be copied.
 */
#include "atelier/catalogue_lu.h"

#include "formats/bornes.h"

#include "platform/passerelle_qt.h"

#include "formats/lecteur.h"

#include <algorithm>

namespace dalmor::atelier {

NumerosDeLigne::NumerosDeLigne(QByteArrayView octets)
{
    debuts_.push_back(0);
    for (qsizetype i = 0; i < octets.size(); ++i) {
        // For CR LF the CR is skipped, so the pair adds one start: "a\r\nb" gives starts {0, 3}.
        if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')
            ++i;
        if (octets[i] == '\r' || octets[i] == '\n')
            debuts_.push_back(i + 1);
    }
}

int NumerosDeLigne::ligne(qsizetype pos) const
{
    // The number of starts at or before `pos` is its 1-based line: in "a\r\nb", pos 3 gives 2 and
    // pos 0 gives 1.
    return static_cast<int>(std::upper_bound(debuts_.begin(), debuts_.end(), pos) - debuts_.begin());
}

// contenu_ is declared before lignes_, so it holds the moved bytes before the line table reads
// them.
CatalogueLu::CatalogueLu(QByteArray contenu)
    : contenu_(std::move(contenu))
    , lignes_(contenu_)
{
    LecteurArticles lecteur(sv(contenu_));
    while (!lecteur.fin()) {
        articles_.push_back(qbv(lecteur.suivant()));
        // Cut items are recorded in ascending index order, which lets entier() search coupes_ by
        // halving.
        if (lecteur.coupe())
            coupes_.emplace_back(articles_.size() - 1, qbv(lecteur.entier()));
    }
    for (size_t i = 0; i < articles_.size(); ++i)
        if (est_entree(articles_[i])) {
            // The first entry past the list's limit is kept for the caller, and no later entry is
            // counted.
            if (entrees_.size() == bornes::entrees_max) {
                au_dela_ = articles_[i];
                break;
            }
            entrees_.push_back(articles_[i]);
            index_entrees_.push_back(i);
        }
}

QByteArrayView CatalogueLu::entier(size_t i) const
{
    // Finds the cut record for item `i`, if any; otherwise the item is as the reader returned it.
    const auto c = std::lower_bound(coupes_.begin(), coupes_.end(), i,
                                    [](const std::pair<size_t, QByteArrayView>& a, size_t j) { return a.first < j; });
    return c != coupes_.end() && c->first == i ? c->second : articles_[i];
}

std::optional<ArticlesFiche> CatalogueLu::fiche(size_t index) const
{
    if (index >= index_entrees_.size())
        return std::nullopt;
    const size_t j = index_entrees_[index];
    // The reader stops at the end of the file: a record needs its four items.
    if (j + 4 >= articles_.size())
        return std::nullopt;
    // sliced(1) drops the entry's leading '@'.
    return ArticlesFiche{sv(articles_[j].sliced(1)), sv(articles_[j + 1]), sv(articles_[j + 2]), sv(articles_[j + 3]), sv(articles_[j + 4])};
}

int CatalogueLu::ligne_fin(QByteArrayView article) const
{
    // The offset one past the item's last byte; that byte is still on the item's line even when a
    // line end follows it.
    const qsizetype pos = article.data() ? article.data() + article.size() - contenu_.constData() : contenu_.size();
    return lignes_.ligne(pos);
}

bool CatalogueLu::entre_guillemets(size_t i) const
{
    const QByteArrayView a = articles_[i];
    // The byte before the item is read only when the item has bytes and does not start the buffer.
    return a.data() && a.data() > contenu_.constData() && a.data()[-1] == '"';
}

bool CatalogueLu::suivi_sur_sa_ligne(size_t i) const
{
    if (i + 1 >= articles_.size())
        return false;
    const QByteArrayView suivant = articles_[i + 1];
    // An empty item at the very end has no bytes of its own.
    if (!suivant.data())
        return false;
    return ligne(suivant) == ligne_fin(articles_[i]);
}

int CatalogueLu::ligne(QByteArrayView article) const
{
    // An empty item at the very end has no bytes to point at.
    const qsizetype pos = article.data() ? article.data() - contenu_.constData() : contenu_.size();
    return lignes_.ligne(pos);
}

QString CatalogueLu::nom(QByteArrayView entree) { return qs(LecteurArticles::decoder_article(sv(entree.sliced(1)))); }

qsizetype CatalogueLu::articles_apres(QByteArrayView article) const
{
    // Items are matched by position and length in the buffer, not by content, so an equal text
    // elsewhere does not count; an unknown view gives 0, as the last item does.
    const auto it = std::find_if(articles_.begin(), articles_.end(),
                                 [&](QByteArrayView v) { return v.data() == article.data() && v.size() == article.size(); });
    return it == articles_.end() ? 0 : articles_.end() - it - 1;
}

} // namespace dalmor::atelier
