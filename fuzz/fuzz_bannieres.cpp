// libFuzzer target: the banner listing, rotation and click-through lookup.
//
// Input format: file names, one per line, then a line "--", then the bytes of
// interface.ini. The names (raw bytes, any encoding) become empty files of the
// banner folder of a media tree; names holding '/' or NUL, "." and ".." are
// skipped. Without the "--" line every line is a name and the profile is empty.

#include "commun.h"

#include "banners/banniere.h"
#include "formats/arbre_media.h"
#include "formats/bannieres.h"
#include "formats/chemins.h"
#include "platform/ouverture.h"
#include "platform/plateforme_enregistreuse.h"
#include "state/medias.h"
#include "state/vue_memoire.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dalmor;

namespace {

constexpr std::size_t noms_max = 64;

struct Entree {
    std::vector<std::string> noms;
    std::string profil;
};

Entree decouper(std::string_view octets)
{
    Entree e;
    std::size_t pos = 0;
    while (pos < octets.size()) {
        std::size_t fin = octets.find('\n', pos);
        if (fin == std::string_view::npos)
            fin = octets.size();
        const std::string_view ligne = octets.substr(pos, fin - pos);
        pos = fin + 1;
        if (ligne == "--") {
            if (pos < octets.size())
                e.profil = std::string(octets.substr(pos));
            break;
        }
        if (e.noms.size() < noms_max)
            e.noms.emplace_back(ligne);
    }
    return e;
}

bool nom_creable(const std::string& nom)
{
    return !nom.empty() && nom != "." && nom != ".." && nom.size() <= 255 && nom.find('/') == std::string::npos
           && nom.find('\0') == std::string::npos;
}

// Empties the folder by its raw names (some are not valid in any encoding).
void vider(const std::string& dossier)
{
    DIR* d = ::opendir(dossier.c_str());
    if (!d)
        return;
    std::vector<std::string> noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom(e->d_name);
        if (nom != "." && nom != "..")
            noms.push_back(nom);
    }
    ::closedir(d);
    for (const std::string& nom : noms)
        ::unlink((dossier + '/' + nom).c_str());
}

void creer(const std::string& dossier, const std::string& nom)
{
    const int fd = ::open((dossier + '/' + nom).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, "GIF89a", 6);
        ::close(fd);
    }
}

bool contient(std::string_view texte, char c) { return texte.find(c) != std::string_view::npos; }

bool fichier_ordinaire(const std::string& chemin)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(chemin, ec);
}

// The listing: at most 20 names, in the listing's order, each one a plain file of the folder.
void verifier_liste(const Etat& etat, const std::string& dossier_natif)
{
    DALMOR_FUZZ_VERIFIER(etat.nb_pub >= 0 && etat.nb_pub <= nb_max_pub);
    for (int i = 1; i <= nb_max_pub; ++i) {
        const std::string& nom = etat.liste_pub[static_cast<size_t>(i)];
        DALMOR_FUZZ_VERIFIER(nom.empty() == (i > etat.nb_pub));
        if (i > etat.nb_pub)
            continue;
        DALMOR_FUZZ_VERIFIER(i == 1 || avant_banniere(etat.liste_pub[static_cast<size_t>(i - 1)], nom));
        DALMOR_FUZZ_VERIFIER(!contient(nom, '/') && !contient(nom, '\\'));
        DALMOR_FUZZ_VERIFIER(fichier_ordinaire(dossier_natif + '/' + nom));
    }
}

// A target as the desktop would get it: one thing, named exactly.
void verifier_ouverture(const std::string& cible)
{
    const Ouverture o = choisir_ouverture(cible);
    const std::string dit = cible + "\" -> \"" + o.cible;
    switch (o.genre) {
    case Ouverture::Rien:
        DALMOR_FUZZ_VERIFIER_SUR(o.cible.empty(), dit);
        break;
    case Ouverture::Url:
        DALMOR_FUZZ_VERIFIER_SUR(!o.cible.empty() && !contient(o.cible, '\0'), dit);
        break;
    case Ouverture::Executable:
    case Ouverture::Bureau: {
        DALMOR_FUZZ_VERIFIER_SUR(o.cible.starts_with('/') && !contient(o.cible, '\0'), dit);
        std::error_code ec;
        DALMOR_FUZZ_VERIFIER_SUR(std::filesystem::exists(o.cible, ec), dit);
        break;
    }
    }
}

void verifier_chemin(const std::string& chemin)
{
    const std::string natif = chemin_natif(chemin);
    DALMOR_FUZZ_VERIFIER(!contient(natif, '\\'));
    DALMOR_FUZZ_VERIFIER(chemin_natif(natif) == natif);
    verifier_ouverture(chemin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const Entree entree = decouper(octets);

    static const std::string racine = fuzz::dossier_temporaire() + "/cd";
    static const std::string pub = [] {
        const std::string d = racine + "/zelvo/interface/pub";
        std::filesystem::create_directories(d);
        return d;
    }();
    vider(pub);
    for (const std::string& nom : entree.noms)
        if (nom_creable(nom))
            creer(pub, nom);
    fuzz::ecrire(racine + "/zelvo/interface/interface.ini", entree.profil.data(), entree.profil.size());

    Etat etat;
    VueMemoire vue;
    PlateformeEnregistreuse plateforme;
    plateforme.programme = racine;
    plateforme.lecteur = racine + '/'; // "root\..." targets stay in the tree
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};
    etat.chemin_ini = chemin_media(plateforme, arbre_media::ini);

    demarrer_rotation(ctx);
    verifier_liste(etat, pub);
    const std::string dossier = dossier_bannieres(plateforme);

    const int ticks = 2 + static_cast<int>(taille % 23);
    for (int t = 0; t <= ticks; ++t) {
        if (t > 0)
            Timer1_Timer(ctx);
        DALMOR_FUZZ_VERIFIER(etat.index_pub >= 2 && etat.index_pub <= nb_max_pub + 1);
        DALMOR_FUZZ_VERIFIER(etat.fichier_pub == dossier + etat.liste_pub[static_cast<size_t>(etat.index_pub - 1)]);
        const std::size_t avant = plateforme.lignes("ouvrir").size();
        ouvrir_url_banniere(ctx);
        const std::vector<std::string> ouverts = plateforme.lignes("ouvrir");
        DALMOR_FUZZ_VERIFIER(ouverts.size() - avant <= 1);
        if (ouverts.size() > avant) {
            // "ouvrir <target> | <working folder>"; the target may hold " | " itself.
            const std::string& ligne = ouverts.back();
            const std::string fin = " | " + dossier_personnel();
            DALMOR_FUZZ_VERIFIER(ligne.ends_with(fin));
            const std::string cible = ligne.substr(7, ligne.size() - 7 - fin.size());
            DALMOR_FUZZ_VERIFIER(!contient(cible, '\0'));
            verifier_ouverture(cible);
        }
    }

    // Native paths and the opening choice on paths the input names: as
    // banner paths, and as written (relative to the run's folder, or absolute).
    for (const std::string& nom : entree.noms) {
        verifier_chemin(dossier + nom);
        verifier_chemin(nom);
    }
    return 0;
}
