#include "banniere.h"

#include "catalogue.h"
#include "chemins.h"
#include "procedures.h"
#include "profil.h"

#include <QDir>

#include <algorithm>

namespace dalmor {

namespace {

const QString section_urls = QStringLiteral("URL des bannières");
const QString defaut_url = QStringLiteral("fault");
// A target of the form root\path\below\the\drive\root (lower case only).
const QString prefixe_racine = QStringLiteral("root");

// Ordinal comparison of the UTF-16 code units: case-sensitive, upper case
// before lower case, digits before letters.
bool avant(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// The pattern's folder (up to its last separator) and its name part.
std::pair<QString, QString> decouper_motif(const QString& motif)
{
    const qsizetype fin = std::max(motif.lastIndexOf(QLatin1Char('\\')),
                                   motif.lastIndexOf(QLatin1Char('/')));
    if (fin < 0)
        return {QString(), motif};
    return {motif.left(fin + 1), motif.mid(fin + 1)};
}

} // namespace

QString dossier_bannieres(const Plateforme& plateforme)
{
    return chemin_media(plateforme, QStringLiteral("zelvo\\interface\\pub\\"));
}

QString motif_bannieres(const Plateforme& plateforme)
{
    return chemin_media(plateforme, QStringLiteral("zelvo\\interface\\pub\\*.*"));
}

QStringList fichiers_du_motif(const QString& motif)
{
    const auto [dossier, noms] = decouper_motif(motif);
    QDir dir(dossier.isEmpty() ? QStringLiteral(".") : chemin_natif(dossier));
    // "*.*" matches every name, with or without a dot, as on the CD's home system.
    if (!noms.isEmpty() && noms != u"*.*" && noms != u"*")
        dir.setNameFilters({noms}); // without QDir::CaseSensitive: case-insensitive
    // QDir::Files without Hidden or System: regular files and links to them;
    // no folders, dot files, pipes, sockets, devices or broken links.
    QStringList trouves = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // A name holding a backslash could not be addressed through the media
    // paths, which use it as their separator.
    trouves.removeIf([](const QString& n) { return n.contains(QLatin1Char('\\')); });
    return trouves;
}

void lister_fichiers(Contexte& ctx, const QString& motif)
{
    Etat& e = ctx.etat;
    for (QString& slot : e.liste_pub)
        slot.clear();
    e.nb_pub = 0;

    QStringList noms = fichiers_du_motif(motif);
    // Beyond 20 files the first 20 in sorted order are kept, so that the keys
    // of the banner targets keep following the order the user sees.
    if (noms.size() > nb_max_pub) {
        std::sort(noms.begin(), noms.end(), avant);
        noms.resize(nb_max_pub);
    }
    for (const QString& nom : std::as_const(noms)) {
        ++e.nb_pub;
        e.liste_pub[static_cast<size_t>(e.nb_pub)] = nom;
    }
}

void tri_rapide(std::array<QString, 21>& tableau, int bas, int haut)
{
    bas = std::max(bas, 0);
    haut = std::min(haut, static_cast<int>(tableau.size()) - 1);
    if (haut <= bas)
        return;
    std::sort(tableau.begin() + bas, tableau.begin() + haut + 1, avant);
}

void afficher_banniere(Contexte& ctx)
{
    Etat& e = ctx.etat;
    QString nom;
    if (e.index_pub >= 1 && e.index_pub <= nb_max_pub)
        nom = e.liste_pub[static_cast<size_t>(e.index_pub)];
    // With an empty slot this is the folder itself, which the view shows as nothing.
    e.fichier_pub = dossier_bannieres(ctx.plateforme) + nom;
    ctx.vue.banniere(e.fichier_pub);
}

void demarrer_rotation(Contexte& ctx)
{
    Etat& e = ctx.etat;
    e.index_pub = 1;
    lister_fichiers(ctx, motif_bannieres(ctx.plateforme));
    tri_rapide(e.liste_pub, 1, e.nb_pub);
    afficher_banniere(ctx);
    e.index_pub = 2;
    ctx.vue.minuterie_activer(Minuterie::Timer1, true);
}

void Timer1_Timer(Contexte& ctx)
{
    Etat& e = ctx.etat;
    if (e.index_pub > nb_max_pub || e.index_pub < 1
        || e.liste_pub[static_cast<size_t>(e.index_pub)].isEmpty())
        e.index_pub = 1;
    afficher_banniere(ctx);
    ++e.index_pub;
}

void ouvrir_url_banniere(Contexte& ctx)
{
    if (ctx.etat.mode_aide == 1)
        return;
    son_tick(ctx);
    // The banner on show is the slot before the one shown next.
    const QString cle = QString::number(ctx.etat.index_pub - 1);
    QString cible = lire_profil(section_urls, cle, defaut_url, ctx.etat.chemin_ini);
    if (cible == defaut_url)
        return;
    // "root" and one separator, then a path below the drive root of the program.
    if (cible.startsWith(prefixe_racine, Qt::CaseSensitive))
        cible = ctx.plateforme.racine_lecteur() + cible.mid(prefixe_racine.size() + 1);
    lancer_fichier(ctx, cible);
}

} // namespace dalmor
