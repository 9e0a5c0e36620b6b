// The checker's job on the names of the tree: names that differ only by
// letter case, and names an image with Joliet would change.

#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace dalmor::atelier::verification {

namespace {

// Joliet keeps 64 UTF-16 units of a name and has no room for these.
constexpr int joliet_longueur_max = 64;
// A name holding any of these characters gets a Joliet character warning.
const QString joliet_interdits = QStringLiteral("*/:;?\\");

} // namespace

void Verification::noms()
{
    // The walk is recursive and includes hidden and system entries and folders, but skips "." and
    // "..".
    QDirIterator it(dossier_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QHash<QString, QStringList> par_dossier; // folder -> names
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Names are grouped by their parent folder, since case clashes matter only among siblings.
        par_dossier[info.path()] << info.fileName();
        // Each entry gets its Joliet check during the walk, folders included.
        nom_joliet(info);
    }
    QStringList dossiers = par_dossier.keys();
    // QHash order is unspecified, so the folders are sorted to give the warnings a stable order.
    std::sort(dossiers.begin(), dossiers.end());
    for (const QString& d : std::as_const(dossiers)) {
        QHash<QString, QStringList> par_casse;
        for (const QString& n : std::as_const(par_dossier[d]))
            par_casse[n.toCaseFolded()] << n;
        for (auto g = par_casse.begin(); g != par_casse.end(); ++g) {
            QStringList meme = g.value();
            if (meme.size() < 2)
                continue;
            // After sorting, meme[0] is the name a case-blind lookup reaches. Each other name gets
            // one warning, so three clashing names give two.
            std::sort(meme.begin(), meme.end());
            // The case-blind lookup takes the first in code-unit order.
            for (qsizetype k = 1; k < meme.size(); ++k)
                avertir("noms-casse", QDir(dossier_).relativeFilePath(d + QLatin1Char('/') + meme[k]), 0,
                        QStringLiteral("%1 et %2 ne diffèrent que par la casse : l'interface cherche sans tenir "
                                       "compte de la casse, et un chemin écrit dans une troisième casse mènera à %1")
                            .arg(guillemets(meme[0]), guillemets(meme[k])));
        }
    }
}

void Verification::nom_joliet(const QFileInfo& info)
{
    const QString n = info.fileName();
    const QString rel = QDir(dossier_).relativeFilePath(info.filePath());
    // size() counts UTF-16 units, the unit Joliet's limit uses, so a 65-unit name warns.
    if (n.size() > joliet_longueur_max)
        avertir("nom-joliet-long", rel, 0,
                QStringLiteral("nom de %1 caractères : une image ISO 9660 avec Joliet le raccourcira à %2 "
                               "et les chemins qui le nomment ne mèneront plus nulle part")
                    .arg(n.size())
                    .arg(joliet_longueur_max));
    QStringList interdits;
    for (const QChar c : n)
        if (joliet_interdits.contains(c) && !interdits.contains(guillemets(QString(c))))
            interdits << guillemets(QString(c));
    if (!interdits.isEmpty())
        avertir("nom-joliet-caractere", rel, 0,
                QStringLiteral("le nom contient %1, qu'une image Joliet remplace par « _ » : les chemins qui "
                               "le nomment ne mèneront plus nulle part")
                    .arg(enumeration(interdits)));
}

} // namespace dalmor::atelier::verification
