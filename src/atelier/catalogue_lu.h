#pragma once
// A catalogue file read with the interface's item reader, with the line of
// every item: what the checker and the proof sheet point the authors to.

#include "formats/fiche.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace dalmor::atelier {

// 1-based line numbers of a byte buffer; CR LF, LF and a lone CR each end a
// line, as both the catalogue and the profile readers take them.
class NumerosDeLigne {
public:
    explicit NumerosDeLigne(QByteArrayView octets);
    // The line holding byte `pos`.
    int ligne(qsizetype pos) const;

private:
    std::vector<qsizetype> debuts_;
};

class CatalogueLu {
public:
    explicit CatalogueLu(QByteArray contenu);
    CatalogueLu(const CatalogueLu&) = delete;
    CatalogueLu& operator=(const CatalogueLu&) = delete;

    const QByteArray& contenu() const { return contenu_; }
    // Every item, in file order, as views into contenu().
    const std::vector<QByteArrayView>& articles() const { return articles_; }
    // The items that start an entry ("@..."), in list order, as many as the
    // list holds.
    const std::vector<QByteArrayView>& entrees() const { return entrees_; }
    // The first entry the list leaves out, if any.
    std::optional<QByteArrayView> entree_au_dela() const { return au_dela_; }
    // The items the reader cuts, by their index in articles(), whole.
    const std::vector<std::pair<size_t, QByteArrayView>>& coupes() const { return coupes_; }
    // Item `i` of articles() as written, before any cut.
    QByteArrayView entier(size_t i) const;

    // The record of entry `index` as the record display finds it (the four
    // items after the entry), without reading the file again.
    std::optional<ArticlesFiche> fiche(size_t index) const;
    // Index in articles() of entry `index`.
    size_t article_de_entree(size_t index) const { return index_entrees_[index]; }

    // The line an item (a view into contenu()) starts on.
    int ligne(QByteArrayView article) const;
    // The line the item ends on (its closing quote, if it has one).
    int ligne_fin(QByteArrayView article) const;
    // Whether item `i` of articles() is written between double quotes.
    bool entre_guillemets(size_t i) const;
    // Whether the line of item `i`'s end goes on with item i + 1: a comma
    // ended it, where a line end was meant.
    bool suivi_sur_sa_ligne(size_t i) const;
    // The entry's name as the list shows it.
    static QString nom(QByteArrayView entree);
    // How many items follow the item `article` in the file.
    qsizetype articles_apres(QByteArrayView article) const;

private:
    QByteArray contenu_;
    std::vector<QByteArrayView> articles_;
    std::vector<QByteArrayView> entrees_;
    std::vector<size_t> index_entrees_;
    std::optional<QByteArrayView> au_dela_;
    std::vector<std::pair<size_t, QByteArrayView>> coupes_;
    NumerosDeLigne lignes_;
};

// An item that starts an entry.
inline bool est_entree(QByteArrayView article) { return !article.isEmpty() && article.front() == '@'; }

} // namespace dalmor::atelier
