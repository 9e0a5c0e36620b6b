// The checker's job on interface.ini: its encoding, the credit line, the
// issue number and the banner period, as the interface reads them.

#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include "demarrage/demarrage.h"
#include "formats/arbre_media.h"
#include "formats/lecteur.h"
#include "formats/profil.h"
#include "platform/passerelle_qt.h"

#include <QRegularExpression>

namespace dalmor::atelier::verification {

namespace {

// The sections and keys of interface.ini the interface reads, in the tool's strings.
const QString section_numero = qs(arbre_media::section_numero);
// These keys are converted once, at static initialisation, so that every later profile read and
// header comparison uses the same strings.
const QString section_duree = qs(arbre_media::section_duree);
const QString section_auteurs = qs(arbre_media::section_auteurs);
const QString cle_numero = qs(arbre_media::cle_numero);
const QString cle_duree = qs(arbre_media::cle_duree);
const QString cle_credit = qs(arbre_media::cle_credit);

// A section name with its accents and letter case put aside, to recognise a
// header written almost right.
QString sans_accents(const QString& nom)
{
    // NFD splits an accented letter into its base letter and a combining mark, and dropping the
    // non-spacing marks leaves the base letter alone. Spaces are then collapsed and case folded,
    // so "Numéro  en Cours" and "numero en cours" compare equal.
    QString s = nom.normalized(QString::NormalizationForm_D);
    s.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return s.simplified().toCaseFolded();
}

// Formats a banner period in milliseconds for a message. An unreadable value is shown as the 10 s
// the interface falls back to.
QString periode(const std::optional<int>& ms)
{
    // Milliseconds become seconds for secondes(), for example 2500 gives 2.5.
    return ms ? secondes(*ms / 1000.0) : QStringLiteral("10 s (illisible)");
}

} // namespace

// Sets ini_ and fills entetes_, which ou_manque relies on, so this must run before any call to it.
void Verification::interface_ini()
{
    ini_ = media(qs(arbre_media::ini));
    const QString nom = affiche(ini_);
    // A missing or unreadable file yields no bytes. The check then ends at the early return below,
    // and none of the later checks run.
    const std::optional<QByteArray> octets = lire_fichier_qt(chemin_natif_qt(ini_), arbre_media::taille_profil_max);
    if (!octets) {
        erreur("ini-absent", nom, 0,
               QStringLiteral("fichier absent : l'interface refusera de démarrer (ligne de crédit "
                              "introuvable), et le numéro et les liens des bannières manqueront"));
        return;
    }

    // The section headers as written, to point at one written almost right.
    {
        // A leading UTF-8 byte-order mark selects UTF-8 decoding, with the three mark bytes
        // skipped. Without the mark the text is decoded as Windows-1252.
        const QString texte = octets->startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(octets->sliced(3))
                                                                  : depuis_cp1252_qt(*octets);
        // CRLF is tried first, so a Windows line end counts as one break and not two. This keeps i
        // + 1 equal to the 1-based line number.
        const QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const QString l = lignes[i].trimmed();
            // Only a trimmed line that starts with '[' and holds a ']' counts as a header. The
            // name is the trimmed text up to the first ']', so "[ Auteurs ] x" records "Auteurs".
            if (l.startsWith(QLatin1Char('[')) && l.contains(QLatin1Char(']')))
                entetes_.push_back({l.mid(1, l.indexOf(QLatin1Char(']')) - 1).trimmed(), static_cast<int>(i + 1)});
        }
    }

    // The UTF-16 test comes first. The BOM-less UTF-8 test runs only for a file that is neither
    // UTF-16 nor marked UTF-8.
    if (utf16(*octets))
        erreur("ini-utf16", nom, 1,
               QStringLiteral("fichier en UTF-16 : l'interface lit des octets Windows-1252 et n'y trouve aucune "
                              "section ; elle refusera de démarrer. Enregistrez-le en Windows-1252"));
    else if (!octets->startsWith("\xEF\xBB\xBF")) {
        // utf8_mal_lu gives a byte offset, which is turned into a line number for the message. The
        // message quotes the line as Windows-1252 shows it.
        if (const auto pos = utf8_mal_lu(*octets))
            erreur("ini-utf8-sans-bom", nom, NumerosDeLigne(*octets).ligne(*pos),
                   QStringLiteral("fichier en UTF-8 sans marque (BOM) : l'interface le lit en Windows-1252 et "
                                  "voit %1 ; les sections « Numéro en cours » et « URL des bannières » ne "
                                  "seront pas trouvées (numéro vide, bannières sans lien). Enregistrez-le en "
                                  "Windows-1252, ou en UTF-8 avec BOM")
                       .arg(guillemets(ligne_lue(*octets, *pos))));
    }

    // The credit line.
    const QString credit = lire_profil_qt(section_auteurs, cle_credit, QString(), ini_, 0);
    const QString attendu = qs(arbre_media::ligne_credit);
    // The comparison is exact, so any difference in case, spacing or accents counts as a different
    // credit line.
    if (credit != attendu) {
        const auto ligne = ligne_profil_qt(section_auteurs, cle_credit, ini_);
        // A line number means the key exists but holds the wrong value. Without one the key is
        // missing, and the message points at the section instead.
        if (ligne)
            erreur("credit-different", nom, *ligne,
                   QStringLiteral("ligne de crédit %1 au lieu de %2 : l'interface refusera de démarrer")
                       .arg(guillemets(credit), guillemets(attendu)));
        else {
            const auto [ligne_section, section_lue] = ou_manque(section_auteurs);
            erreur("credit-absent", nom, ligne_section,
                   QStringLiteral("pas de ligne de crédit « Copyright=%1 » dans la section [Auteurs]%2 : "
                                  "l'interface refusera de démarrer")
                       .arg(attendu, section_lue));
        }
    }

    // The issue number.
    const QString numero_entier = lire_profil_qt(section_numero, cle_numero, QString(), ini_, 0);
    const QString numero = lire_profil_qt(section_numero, cle_numero, QString(), ini_);
    // Whether the key line exists decides between the two branches, not the value. An empty value
    // is reported at its own line.
    if (const auto ligne = ligne_profil_qt(section_numero, cle_numero, ini_)) {
        // The two reads differ only in their last argument. A longer result from the first read
        // means the value the interface gets is cut.
        if (numero_entier.isEmpty())
            erreur("numero-vide", nom, *ligne, QStringLiteral("numéro vide : l'afficheur du numéro restera vide"));
        else if (numero_entier.size() > numero.size())
            avertir("numero-coupe", nom, *ligne, coupe_49(numero_entier, numero, QStringLiteral("l'afficheur montrera")));
        // The display-overflow probe runs even after a cut warning, on the value as the interface
        // reads it.
        if (!numero.isEmpty())
            if (const auto d = sondes_.numero(numero))
                avertir("numero-deborde", nom, *ligne,
                        QStringLiteral("le numéro %1 déborde de son afficheur : on n'en verra que %2")
                            .arg(guillemets(numero), guillemets(d->visible)));
    } else {
        // ou_manque gives the line to point at, and a suffix naming a near-miss section or a
        // missing one.
        const auto [ligne_section, section_lue] = ou_manque(section_numero);
        erreur("numero-absent", nom, ligne_section,
               QStringLiteral("pas de numéro (« numero= » dans la section [Numéro en cours])%1 : "
                              "l'afficheur du numéro restera vide")
                   .arg(section_lue));
    }

    // The banner period.
    const QString duree_entiere = lire_profil_qt(section_duree, cle_duree, QString(), ini_, 0);
    const QString duree = lire_profil_qt(section_duree, cle_duree, QString(), ini_);
    if (const auto ligne = ligne_profil_qt(section_duree, cle_duree, ini_)) {
        if (duree_entiere.size() > duree.size())
            avertir("periode-coupee", nom, *ligne, coupe_49(duree_entiere, duree, QStringLiteral("l'interface lira")));
        // The value is parsed with a comma and then with a dot as decimal separator, since the
        // system language decides which one the interface uses.
        const auto fr = intervalle_bannieres(ss(duree), Nombres{","});
        const auto en = intervalle_bannieres(ss(duree), Nombres{"."});
        // Both parses empty means unreadable. Unequal results, including one empty and one not,
        // mean the period depends on language. Past those two tests fr holds the same value as en,
        // so only zero remains to flag.
        if (!fr && !en)
            avertir("periode-illisible", nom, *ligne,
                    QStringLiteral("période %1 illisible ou hors de 0 à 65,535 secondes : l'interface "
                                   "la remplacera par 10 s")
                        .arg(guillemets(duree)));
        else if (fr != en)
            avertir("periode-selon-langue", nom, *ligne,
                    QStringLiteral("la période %1 dépend de la langue du système : %2 en français, %3 "
                                   "en anglais ; écrivez un nombre entier de secondes")
                        .arg(guillemets(duree), periode(fr), periode(en)));
        else if (*fr == 0)
            avertir("periode-nulle", nom, *ligne,
                    QStringLiteral("période 0 : les bannières ne tourneront jamais, la première reste affichée"));
    } else {
        const auto [ligne_section, section_lue] = ou_manque(section_duree);
        avertir("periode-absente", nom, ligne_section,
                QStringLiteral("pas de période (« duree= » dans la section [cyclage en secondes])%1 : "
                               "les bannières tourneront toutes les 10 s")
                    .arg(section_lue));
    }
}

// Where to point for a key the reader does not find: its section's
// header; or, when the section itself is missing, a header that names
// it all but the accents or the letter case, which the reader skips.
std::pair<int, QString> Verification::ou_manque(const QString& section) const
{
    // A nonzero line means the exact section exists, so the key is pointed at under its header
    // with no extra text.
    if (const int ligne = section_profil_qt(section, ini_).ligne)
        return {ligne, QString()};
    // Headers are tried in file order, and the first one that matches once accents and case are
    // ignored is reported.
    for (const auto& [nom, ligne] : entetes_)
        if (sans_accents(nom) == sans_accents(section))
            return {ligne, QStringLiteral(" ; la section [%1] n'est pas celle-là pour l'interface, qui cherche "
                                          "[%2] à l'accent près")
                               .arg(nom, section)};
    return {0, QStringLiteral(" ; le fichier n'a pas de section [%1]").arg(section)};
}

} // namespace dalmor::atelier::verification
