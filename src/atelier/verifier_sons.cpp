// The checker's job on the four sound cues: present, given to the player,
// played, and not cut off before their end.

#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include "formats/onde.h"
#include "platform/passerelle_qt.h"
#include "platform/plateforme_enregistreuse.h"
#include "state/medias.h"
#include "state/vue_memoire.h"

#include <QLocale>

#include <cstdint>
#include <string>
#include <utility>

namespace dalmor::atelier::verification {

namespace {

// What each sound accompanies, and how long it may last before the next cue
// or the end of the program usually cuts it: a tick is cut by the next one
// when the user runs through the list with the arrow keys, the start sound by
// the user's first click.
struct Son {
    void (*jouer)(Contexte&);
    const char* quand;
    const char* coupe; // what cuts it off
    double secondes_max;
};
const Son sons[] = {
    {son_sortie_a, "au démarrage", "le premier clic le coupera", 3.0},
    {son_sortie_b, "quand la fenêtre est réduite ou fermée", "le son suivant ou la fin du programme le coupera", 2.0},
    {son_tick, "à chaque secteur de la roue pressé, à chaque entrée choisie dans la liste et à chaque clic sur une "
               "bannière", "en parcourant la liste, le tick suivant le coupera", 0.3},
    {son_tick2, "au lancement d'un programme", "le son suivant le coupera", 1.0},
};

// What a sound file holds, as the makers name it.
QString decrire(const Onde& o)
{
    if (!o.riff)
        return QStringLiteral("ce n'est pas un fichier WAV");
    switch (o.format) {
    case 0: return QStringLiteral("fichier WAV");
    case 1: return QStringLiteral("WAV PCM %1 bits").arg(o.bits);
    case 2: return QStringLiteral("WAV compressé en ADPCM");
    case 3: return QStringLiteral("WAV en virgule flottante");
    case 6: return QStringLiteral("WAV compressé en A-law");
    case 7: return QStringLiteral("WAV compressé en µ-law");
    case 0x55: return QStringLiteral("MP3 dans un WAV");
    case 0xFFFE: return QStringLiteral("WAV « extensible »");
    default: return QStringLiteral("WAV de format %1").arg(o.format);
    }
}

// A chunk's id as read, which in a damaged file may be any four bytes.
QString nom_bloc(const std::string& id)
{
    QString n;
    for (const char c : id)
        n += c >= 0x20 && c < 0x7F ? QChar(QLatin1Char(c)) : QChar(u'?');
    return n;
}

QString octets(std::int64_t n) { return QStringLiteral("%1 octet%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString()); }

// Why the interface keeps a sound file from its player, and how to mend
// it; empty when it gives the file to the player.
std::pair<QString, QString> refus(const Onde& o)
{
    const QString pcm = QStringLiteral("enregistrez-le en WAV PCM 8 ou 16 bits");
    switch (o.defaut) {
    case DefautOnde::aucun:
    case DefautOnde::pas_riff: break;
    case DefautOnde::illisible: return {QStringLiteral("fichier illisible"), QStringLiteral("vérifiez qu'il peut être lu")};
    case DefautOnde::trop_grande: {
        QString quoi = o.riff ? decrire(o) : QStringLiteral("fichier");
        if (o.riff && o.canaux > 0 && o.frequence > 0)
            quoi += QStringLiteral(" %1 à %2 Hz").arg(o.canaux == 1 ? QStringLiteral("mono")
                                                      : o.canaux == 2 ? QStringLiteral("stéréo")
                                                                      : QStringLiteral("%1 canaux").arg(o.canaux))
                        .arg(o.frequence);
        const QLocale fr(QLocale::French);
        return {QStringLiteral("%1 de %2 Mo, au-delà des %3 Mo que l'interface accepte")
                    .arg(quoi, fr.toString(double(o.taille) / (1024 * 1024), 'f', 1))
                    .arg(taille_onde_max / (1024 * 1024)),
                o.canaux > 1 ? QStringLiteral("raccourcissez-le, ou enregistrez-le en mono ou à une fréquence plus basse")
                             : QStringLiteral("raccourcissez-le, ou enregistrez-le à une fréquence plus basse")};
    }
    case DefautOnde::coupee:
        return {QStringLiteral("%1 coupé : son bloc %2 annonce %3 de plus que le fichier n'en contient, que le "
                               "lecteur attendrait sans fin")
                    .arg(decrire(o), guillemets(nom_bloc(o.bloc_coupe)), octets(o.octets_manquants)),
                QStringLiteral("enregistrez-le à nouveau, en entier")};
    case DefautOnde::format_absent:
        return {QStringLiteral("fichier WAV sans bloc de format complet avant ses données"), pcm};
    case DefautOnde::debit_nul:
        return {QStringLiteral("%1 dont le format annonce un débit nul").arg(decrire(o)), pcm};
    case DefautOnde::donnees_absentes:
        return {QStringLiteral("%1 sans données dans ses %2 premiers Ko").arg(decrire(o)).arg(entete_onde_max / 1024), pcm};
    }
    return {};
}

} // namespace

void Verification::sons_()
{
    for (const Son& s : sons) {
        // The path the interface plays, taken from its own sound procedure.
        PlateformeEnregistreuse enregistreuse;
        enregistreuse.programme = plateforme_.dossier_programme();
        Etat etat;
        VueMemoire vue;
        Regions regions;
        Contexte ctx{etat, vue, enregistreuse, regions};
        s.jouer(ctx);
        const QString ligne = qs(enregistreuse.lignes("son")).value(0);
        const QString chemin = ligne.mid(ligne.indexOf(QLatin1Char(' ')) + 1);
        const QString nom = affiche(chemin);
        const QString natif = chemin_natif_qt(chemin);
        const QString quand = QString::fromUtf8(s.quand);
        if (!est_fichier_qt(natif)) {
            erreur("son-absent", nom, 0,
                   QStringLiteral("son absent : silence %1 ; placez-y un fichier WAV PCM 8 ou 16 bits").arg(quand));
            continue;
        }
        ++lu_.sons;
        // The header as the interface reads it before it gives the file to
        // its player; the player itself is asked only of a file it would get.
        const Onde o = examiner_onde(ss(natif));
        if (const auto [pourquoi, remede] = refus(o); !pourquoi.isEmpty()) {
            erreur("son-injouable", nom, 0,
                   QStringLiteral("%1 : l'interface ne le donne pas au lecteur de sons, silence %2 ; %3")
                       .arg(pourquoi, quand, remede));
            continue;
        }
        if (!o.jouable() || !sondes_.son_jouable(natif)) {
            erreur("son-injouable", nom, 0,
                   QStringLiteral("%1, que le lecteur de sons ne joue pas : silence %2 ; enregistrez-le en WAV "
                                  "PCM 8 ou 16 bits")
                       .arg(decrire(o), quand));
            continue;
        }
        const double duree = double(o.donnees) / o.octets_par_seconde;
        if (duree > s.secondes_max)
            avertir("son-trop-long", nom, 0,
                    QStringLiteral("son de %1, joué %2 : %3 avant la fin (au plus %4)")
                        .arg(secondes(duree), quand, QString::fromUtf8(s.coupe), secondes(s.secondes_max)));
    }
}

} // namespace dalmor::atelier::verification
