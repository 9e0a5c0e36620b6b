#include "atelier/systemes.h"

#include "formats/chemins.h"
#include "platform/ouverture.h"
#include "platform/passerelle_qt.h"

#include <QFile>
#include <QFileInfo>

namespace dalmor::atelier {

bool est_programme_windows(const QString& natif)
{
    QFile f(natif);
    return f.open(QIODevice::ReadOnly) && f.read(2) == "MZ";
}

namespace {
// A Linux program by its first bytes: a script or an ELF file.
bool est_programme_linux(const QString& natif)
{
    QFile f(natif);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tete = f.read(4);
    return tete.startsWith("#!") || tete == "\x7f" "ELF";
}
} // namespace

SystemesCible systemes_cible(std::string_view cible)
{
    SystemesCible s;
    const Ouverture o = choisir_ouverture(cible);
    if (o.genre == Ouverture::Rien)
        return s;
    s.existe = true;
    if (o.genre == Ouverture::Url) {
        s.sous_linux = s.sous_windows = true;
        return s;
    }
    const std::string texte(cible.substr(0, cible.find('\0')));
    const QString natif = qs(chemin_natif(texte));
    const QFileInfo info(natif);
    const QString extension = info.suffix().toLower();
    if (extension == u"exe" || extension == u"com" || extension == u"bat" || extension == u"cmd") {
        if (info.isFile()) {
            s.sous_windows = extension != u"exe" || est_programme_windows(natif);
            s.faux_exe = !s.sous_windows;
        }
        // Without a neighbour the Linux desktop gets the Windows file, which
        // it opens with whatever it has (Wine, if anything): not counted.
        s.voisin = qs(voisin_linux(chemin_natif(texte)));
        // A script named ".exe" still runs here, as what it is.
        s.sous_linux = !s.voisin.isEmpty() || (s.faux_exe && info.isExecutable() && est_programme_linux(natif));
        return s;
    }
    if (info.isFile() && est_programme_linux(natif)) {
        // Windows never runs a Linux program.
        s.sous_linux = true;
        return s;
    }
    // A document or a folder: each desktop opens it.
    s.sous_linux = s.sous_windows = true;
    return s;
}

QString nom_systemes(const SystemesCible& s)
{
    if (s.sous_linux && s.sous_windows)
        return QStringLiteral("Linux et Windows");
    if (s.sous_linux)
        return QStringLiteral("Linux seulement");
    if (s.sous_windows)
        return QStringLiteral("Windows seulement");
    return {};
}

} // namespace dalmor::atelier
