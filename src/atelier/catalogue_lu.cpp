#include "atelier/catalogue_lu.h"

#include "formats/lecteur.h"

#include <algorithm>

namespace dalmor::atelier {

NumerosDeLigne::NumerosDeLigne(QByteArrayView octets)
{
    debuts_.push_back(0);
    for (qsizetype i = 0; i < octets.size(); ++i) {
        if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')
            ++i;
        if (octets[i] == '\r' || octets[i] == '\n')
            debuts_.push_back(i + 1);
    }
}

int NumerosDeLigne::ligne(qsizetype pos) const
{
    return static_cast<int>(std::upper_bound(debuts_.begin(), debuts_.end(), pos) - debuts_.begin());
}

CatalogueLu::CatalogueLu(QByteArray contenu)
    : contenu_(std::move(contenu))
    , lignes_(contenu_)
{
    LecteurArticles lecteur(contenu_);
    while (!lecteur.fin())
        articles_.push_back(lecteur.suivant());
    for (const QByteArrayView a : articles_)
        if (est_entree(a))
            entrees_.push_back(a);
}

int CatalogueLu::ligne(QByteArrayView article) const
{
    // An empty item at the very end has no bytes to point at.
    const qsizetype pos = article.data() ? article.data() - contenu_.constData() : contenu_.size();
    return lignes_.ligne(pos);
}

QString CatalogueLu::nom(QByteArrayView entree) { return LecteurArticles::decoder_article(entree.sliced(1)); }

qsizetype CatalogueLu::articles_apres(QByteArrayView article) const
{
    const auto it = std::find_if(articles_.begin(), articles_.end(),
                                 [&](QByteArrayView v) { return v.data() == article.data() && v.size() == article.size(); });
    return it == articles_.end() ? 0 : articles_.end() - it - 1;
}

} // namespace dalmor::atelier
