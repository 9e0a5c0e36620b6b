#pragma once
// A catalogue file read with the interface's item reader, with the line of
// every item: what the checker and the proof sheet point the authors to.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
    // The items that start an entry ("@..."), in list order.
    const std::vector<QByteArrayView>& entrees() const { return entrees_; }

    // The line an item (a view into contenu()) starts on.
    int ligne(QByteArrayView article) const;
    // The entry's name as the list shows it.
    static QString nom(QByteArrayView entree);
    // How many items follow the item `article` in the file.
    qsizetype articles_apres(QByteArrayView article) const;

private:
    QByteArray contenu_;
    std::vector<QByteArrayView> articles_;
    std::vector<QByteArrayView> entrees_;
    NumerosDeLigne lignes_;
};

// An item that starts an entry.
inline bool est_entree(QByteArrayView article) { return !article.isEmpty() && article.front() == '@'; }

} // namespace dalmor::atelier
