// libFuzzer target: the banner listing, rotation and click-through lookup.
//
// Input format: file names, one per line, then a line "--", then the bytes of
// interface.ini. The names (raw bytes, any encoding) become empty files of the
// banner folder of a media tree; names holding '/' or NUL, "." and ".." are
// skipped. Without the "--" line every line is a name and the profile is empty.

#include "commun.h"

#include "banners/banniere.h"
#include "formats/chemins.h"
#include "platform/ouverture.h"
#include "platform/plateforme_enregistreuse.h"
#include "state/medias.h"
#include "state/vue_memoire.h"

#include <QByteArrayList>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dalmor;

namespace {

constexpr qsizetype noms_max = 64;

struct Entree {
    QByteArrayList noms;
    QByteArray profil;
};

Entree decouper(QByteArrayView octets)
{
    Entree e;
    qsizetype pos = 0;
    while (pos < octets.size()) {
        qsizetype fin = octets.indexOf('\n', pos);
        if (fin < 0)
            fin = octets.size();
        const QByteArrayView ligne = octets.sliced(pos, fin - pos);
        pos = fin + 1;
        if (ligne == "--") {
            if (pos < octets.size())
                e.profil = octets.sliced(pos).toByteArray();
            break;
        }
        if (e.noms.size() < noms_max)
            e.noms << ligne.toByteArray();
    }
    return e;
}

bool nom_creable(const QByteArray& nom)
{
    return !nom.isEmpty() && nom != "." && nom != ".." && nom.size() <= 255 && !nom.contains('/')
           && !nom.contains('\0');
}

// Empties the folder by its raw names (some are not valid in any encoding,
// so Qt could not name them back).
void vider(const QByteArray& dossier)
{
    DIR* d = ::opendir(dossier.constData());
    if (!d)
        return;
    std::vector<QByteArray> noms;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray nom(e->d_name);
        if (nom != "." && nom != "..")
            noms.push_back(nom);
    }
    ::closedir(d);
    for (const QByteArray& nom : noms)
        ::unlink((dossier + '/' + nom).constData());
}

void creer(const QByteArray& dossier, const QByteArray& nom)
{
    const int fd = ::open((dossier + '/' + nom).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, "GIF89a", 6);
        ::close(fd);
    }
}

// The listing: at most 20 names, sorted, each one a plain file of the folder.
void verifier_liste(const Etat& etat, const QString& dossier_natif)
{
    DALMOR_FUZZ_VERIFIER(etat.nb_pub >= 0 && etat.nb_pub <= nb_max_pub);
    for (int i = 1; i <= nb_max_pub; ++i) {
        const QString& nom = etat.liste_pub[static_cast<size_t>(i)];
        DALMOR_FUZZ_VERIFIER(nom.isEmpty() == (i > etat.nb_pub));
        if (i > etat.nb_pub)
            continue;
        DALMOR_FUZZ_VERIFIER(i == 1 || etat.liste_pub[static_cast<size_t>(i - 1)] < nom);
        DALMOR_FUZZ_VERIFIER(!nom.contains(QLatin1Char('/')) && !nom.contains(QLatin1Char('\\')));
        DALMOR_FUZZ_VERIFIER(QFileInfo(dossier_natif + QLatin1Char('/') + nom).isFile());
    }
}

// A target as the desktop would get it: one thing, named exactly.
void verifier_ouverture(const QString& cible)
{
    const Ouverture o = choisir_ouverture(cible);
    const QString dit = cible + QStringLiteral("\" -> \"") + o.cible;
    switch (o.genre) {
    case Ouverture::Rien:
        DALMOR_FUZZ_VERIFIER_SUR(o.cible.isEmpty(), dit);
        break;
    case Ouverture::Url:
        DALMOR_FUZZ_VERIFIER_SUR(!o.cible.isEmpty() && !o.cible.contains(QChar(0)), dit);
        break;
    case Ouverture::Executable:
    case Ouverture::Bureau:
        DALMOR_FUZZ_VERIFIER_SUR(o.cible.startsWith(QLatin1Char('/')) && !o.cible.contains(QChar(0)), dit);
        DALMOR_FUZZ_VERIFIER_SUR(QFileInfo::exists(o.cible), dit);
        break;
    }
}

void verifier_chemin(const QString& chemin)
{
    const QString natif = chemin_natif(chemin);
    DALMOR_FUZZ_VERIFIER(!natif.contains(QLatin1Char('\\')));
    DALMOR_FUZZ_VERIFIER(chemin_natif(natif) == natif);
    verifier_ouverture(chemin);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::taire_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArrayView octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    const Entree entree = decouper(octets);

    static const QString racine = fuzz::dossier_temporaire() + QStringLiteral("/cd");
    static const QString pub = racine + QStringLiteral("/zelvo/interface/pub");
    static const QByteArray pub_octets = [] {
        QDir().mkpath(pub);
        return QFile::encodeName(pub);
    }();
    vider(pub_octets);
    for (const QByteArray& nom : entree.noms)
        if (nom_creable(nom))
            creer(pub_octets, nom);
    fuzz::ecrire(racine + QStringLiteral("/zelvo/interface/interface.ini"), entree.profil.constData(),
                 static_cast<size_t>(entree.profil.size()));

    Etat etat;
    VueMemoire vue;
    PlateformeEnregistreuse plateforme;
    plateforme.programme = racine;
    plateforme.lecteur = racine + QLatin1Char('/'); // "root\..." targets stay in the tree
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};
    etat.chemin_ini = chemin_media(plateforme, QStringLiteral("zelvo\\interface\\interface.ini"));

    demarrer_rotation(ctx);
    verifier_liste(etat, pub);
    const QString dossier = dossier_bannieres(plateforme);

    const int ticks = 2 + static_cast<int>(taille % 23);
    for (int t = 0; t <= ticks; ++t) {
        if (t > 0)
            Timer1_Timer(ctx);
        DALMOR_FUZZ_VERIFIER(etat.index_pub >= 2 && etat.index_pub <= nb_max_pub + 1);
        DALMOR_FUZZ_VERIFIER(etat.fichier_pub == dossier + etat.liste_pub[static_cast<size_t>(etat.index_pub - 1)]);
        const qsizetype avant = plateforme.lignes(QStringLiteral("ouvrir")).size();
        ouvrir_url_banniere(ctx);
        const QStringList ouverts = plateforme.lignes(QStringLiteral("ouvrir"));
        DALMOR_FUZZ_VERIFIER(ouverts.size() - avant <= 1);
        if (ouverts.size() > avant) {
            // "ouvrir <target> | <working folder>"; the target may hold " | " itself.
            const QString ligne = ouverts.back();
            const QString fin = QStringLiteral(" | ") + QDir::homePath();
            DALMOR_FUZZ_VERIFIER(ligne.endsWith(fin));
            const QString cible = ligne.mid(7, ligne.size() - 7 - fin.size());
            DALMOR_FUZZ_VERIFIER(!cible.contains(QChar(0)));
            verifier_ouverture(cible);
        }
    }

    // Native paths and the opening choice on paths the input names: as
    // banner paths, and as written (relative to the run's folder, or absolute).
    for (const QByteArray& nom : entree.noms) {
        verifier_chemin(dossier + QFile::decodeName(nom));
        verifier_chemin(QFile::decodeName(nom));
    }
    return 0;
}
