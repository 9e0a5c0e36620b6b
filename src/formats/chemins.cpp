#include "formats/chemins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString chemin_fidele(const QByteArray& dossier)
{
    const QString texte = QFile::decodeName(dossier);
    if (QFile::encodeName(texte) == dossier && !dossier.contains('\\'))
        return texte;
    // One descriptor per folder, kept until the process ends.
    static std::mutex verrou;
    static std::map<QByteArray, int> ouverts;
    const std::lock_guard garde(verrou);
    auto it = ouverts.find(dossier);
    if (it == ouverts.end()) {
        const int fd = ::open(dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return texte;
        it = ouverts.emplace(dossier, fd).first;
    }
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(it->second);
}

QString dossier_de_l_executable()
{
    QByteArray chemin(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", chemin.data(), static_cast<size_t>(chemin.size()));
    if (n <= 0 || n >= chemin.size())
        return QDir::currentPath();
    chemin.truncate(n);
    const qsizetype barre = chemin.lastIndexOf('/');
    return chemin_fidele(barre <= 0 ? QByteArray("/") : chemin.left(barre));
}

QString point_de_montage(const QString& dossier)
{
    // A folder that does not exist belongs to the file system of its
    // nearest existing parent.
    QString existant = QDir::cleanPath(QFileInfo(chemin_natif(dossier)).absoluteFilePath());
    char vrai[PATH_MAX];
    while (!::realpath(QFile::encodeName(existant).constData(), vrai)) {
        if (existant == u"/" || existant.isEmpty())
            return QStringLiteral("/");
        existant = QFileInfo(existant).path();
    }
    // Up from the real path, byte by byte, while the parent lies on the same
    // device.
    QByteArray chemin(vrai);
    struct stat ici {};
    if (::stat(chemin.constData(), &ici) != 0)
        return QStringLiteral("/");
    while (chemin != "/") {
        const qsizetype barre = chemin.lastIndexOf('/');
        const QByteArray parent = barre <= 0 ? QByteArray("/") : chemin.left(barre);
        struct stat au_dessus {};
        if (::stat(parent.constData(), &au_dessus) != 0 || au_dessus.st_dev != ici.st_dev)
            break;
        chemin = parent;
    }
    QString montage = chemin_fidele(chemin);
    if (!montage.endsWith(QLatin1Char('/')))
        montage += QLatin1Char('/');
    return montage;
}

QString racine_media(const QString& dossier_programme)
{
    const QString dossier = QDir::cleanPath(dossier_programme);
    // A mount point lies on another device than its parent, or is the root.
    struct stat ici {}, parent {};
    const QByteArray octets = QFile::encodeName(dossier);
    if (::stat(octets.constData(), &ici) == 0 && ::stat((octets + "/..").constData(), &parent) == 0
        && (ici.st_dev != parent.st_dev || ici.st_ino == parent.st_ino))
        return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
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
