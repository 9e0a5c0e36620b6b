#include "formats/chemins.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

namespace dalmor {

namespace {

// The entry of `dossier` whose name matches `nom` without regard to case:
// the exact name when there are several, else the first in code-unit
// order, so the choice never depends on the order the disc lists them in.
QString entree_sans_casse(const QString& dossier, const QString& nom)
{
    QStringList noms = QDir(dossier.isEmpty() ? QStringLiteral(".") : dossier)
                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot,
                                      QDir::Unsorted);
    QStringList egaux;
    for (const QString& n : noms) {
        if (n == nom)
            return n;
        if (n.compare(nom, Qt::CaseInsensitive) == 0)
            egaux << n;
    }
    if (egaux.isEmpty())
        return {};
    return *std::min_element(egaux.cbegin(), egaux.cend());
}

bool existe(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

} // namespace

QString chemin_natif(const QString& chemin)
{
    QString natif = chemin;
    natif.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Qt reads a path that starts with ':' as one of the toolkit's embedded
    // resources; a path from the CD always names the file system.
    if (natif.startsWith(QLatin1Char(':')))
        natif.prepend(QStringLiteral("./"));
    if (natif.isEmpty() || existe(natif))
        return natif;

    // Walk the components; `fait` is the path resolved so far, always ending
    // with '/' (or empty for a relative path at its start).
    const QStringList parties = natif.split(QLatin1Char('/'));
    QString fait;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const QString& partie = parties[i];
        const bool derniere = i + 1 == parties.size();
        const QString separateur = derniere ? QString() : QStringLiteral("/");
        if (partie.isEmpty() || partie == u"." || partie == u".."
            || existe(fait + partie)) {
            fait += partie + separateur;
            continue;
        }
        const QString trouve = entree_sans_casse(fait, partie);
        if (trouve.isEmpty()) {
            // missing: the rest of the path is left as it was written
            fait += parties.sliced(i).join(QLatin1Char('/'));
            break;
        }
        fait += trouve + separateur;
    }
    return fait;
}

QString point_de_montage(const QString& dossier)
{
    // A folder that does not exist belongs to the file system of its
    // nearest existing parent.
    QString chemin = QDir::cleanPath(QFileInfo(chemin_natif(dossier)).absoluteFilePath());
    QStorageInfo info(chemin);
    while (!info.isValid() && chemin != QStringLiteral("/") && !chemin.isEmpty()) {
        chemin = QFileInfo(chemin).path();
        info.setPath(chemin);
    }
    QString racine = info.isValid() ? info.rootPath() : QStringLiteral("/");
    if (!racine.endsWith(QLatin1Char('/')))
        racine += QLatin1Char('/');
    return racine;
}

QString racine_media(const QString& dossier_programme)
{
    const QString dossier = QDir::cleanPath(dossier_programme);
    const QString montage = point_de_montage(dossier);
    if (dossier + QLatin1Char('/') == montage || dossier == montage)
        return montage;
    return dossier;
}

bool est_url(const QString& cible)
{
    // A scheme of two characters or more, so that a drive letter (c:\...)
    // stays a path.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return schema.match(cible).hasMatch();
}

} // namespace dalmor
