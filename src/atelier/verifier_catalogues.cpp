// The checker's job on the seven catalogues: each file, then each record as
// the list and the panel will show it, its code, its price and its target.

#include "atelier/catalogue_lu.h"
#include "atelier/systemes.h"
#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include "catalogue/actions.h"
#include "formats/arbre_media.h"
#include "formats/bornes.h"
#include "formats/fiche.h"
#include "formats/fichiers.h"
#include "formats/lecteur.h"
#include "platform/ouverture.h"
#include "platform/passerelle_qt.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace dalmor::atelier::verification {

namespace {

using C = Controle;

// Extensions of files the desktop starts as programs.
const QStringList extensions_programmes = {QStringLiteral("exe"), QStringLiteral("sh"), QStringLiteral("bin"),
                                           QStringLiteral("run"), QStringLiteral("appimage")};

// The byte just past an item read by the catalogue reader (a view into `contenu`).
qsizetype position_fin(QByteArrayView contenu, QByteArrayView article)
{
    // Offset just past the item within contenu. An item starting at byte 10 with size 5 gives 15.
    // A null item gives the whole size.
    return article.data() ? article.data() + article.size() - contenu.data() : contenu.size();
}

// A program either by its suffix, compared lowercased, or by its first four bytes: a "#!" script
// or the ELF magic. A file that cannot be opened counts as no program.
bool est_programme(const QFileInfo& info)
{
    if (extensions_programmes.contains(info.suffix().toLower()))
        return true;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tete = f.read(4);
    return tete.startsWith("#!") || tete == "\x7f" "ELF";
}

// A code as it should be written: shareware, 100 francs, run, French.
constexpr const char* exemple_code = "S!F100!E!F";

// The four items of a record, by name.
const char* const noms_articles[] = {"auteur", "code", "chemin", "descriptif"};

// A text shortened for a message.
QString court(const QString& t) { return t.size() > 60 ? t.left(59) + QStringLiteral("…") : t; }

// Picks the source line a label's overflow is reported on. The caller passes {entry, author,
// descriptif, code, code}, so status, price and any other label land on the code line.
int ligne_label(Controle c, const int (&lignes)[5])
{
    switch (c) {
    case C::label_nomdusoft: return lignes[0];
    case C::label_auteur: return lignes[1];
    case C::label_descriptif: return lignes[2];
    default: return lignes[3];
    }
}

// Simplifies whitespace and keeps the end. A 50-character text becomes "…" plus its last 39
// characters, 40 in all.
QString fin_de(const QString& texte)
{
    const QString t = texte.simplified();
    return t.size() > 40 ? QStringLiteral("…") + t.right(39) : t;
}

// Builds the label phrase, then adds up to three details. With 3 of 5 lines visible it adds " : 3
// lignes sur 5 visibles", the %2 plural suffix serving both words. A side clip then follows after
// ", ", or after " : " if it comes first. Last comes where the visible text stops.
QString message_debordement(const Debordement& d, const QString& nom)
{
    QString quoi;
    switch (d.etiquette) {
    case C::label_nomdusoft: quoi = QStringLiteral("le nom %1 est coupé dans le titre du panneau").arg(guillemets(nom)); break;
    case C::label_auteur: quoi = QStringLiteral("l'auteur est coupé dans le panneau"); break;
    case C::label_descriptif: quoi = QStringLiteral("le descriptif déborde du panneau"); break;
    case C::label_statut: quoi = QStringLiteral("le statut est coupé dans le panneau"); break;
    case C::label_prix: quoi = QStringLiteral("le prix est coupé dans le panneau"); break;
    default: quoi = QStringLiteral("le texte déborde"); break;
    }
    QString detail;
    if (d.lignes > d.lignes_visibles)
        detail = QStringLiteral(" : %1 ligne%2 sur %3 visible%2").arg(d.lignes_visibles).arg(d.lignes_visibles > 1 ? QStringLiteral("s") : QString()).arg(d.lignes);
    if (d.coupe_cotes > 0)
        detail += (detail.isEmpty() ? QStringLiteral(" : ") : QStringLiteral(", "))
                  + QStringLiteral("la ligne %1 perd %2 pixel%3 au bord")
                        .arg(guillemets(d.ligne_rognee))
                        .arg(d.coupe_cotes)
                        .arg(d.coupe_cotes > 1 ? QStringLiteral("s") : QString());
    if (d.lignes > d.lignes_visibles)
        detail += d.visible.isEmpty()
                      ? QStringLiteral(" ; on n'en voit rien")
                      : QStringLiteral(" ; le texte visible s'arrête à %1").arg(guillemets(fin_de(d.visible)));
    return quoi + detail;
}

// Word for the flag in messages, from the two picture fields. english_flag_picture is tested
// first, and neither set gives "absent".
QString drapeau(const FicheAffichee& f)
{
    if (f.english_flag_picture)
        return QStringLiteral("français");
    if (f.french_flag_picture)
        return QStringLiteral("anglais");
    return QStringLiteral("absent");
}

// The button verb comes from the action type, or is empty when action_du_type finds none.
QString effet_action_langue(const FicheAffichee& f)
{
    const Action* a = action_du_type(f.type_action);
    return QStringLiteral("bouton « %1 », drapeau %2")
        .arg(a ? QString::fromUtf8(a->verbe) : QString(), drapeau(f));
}

// How a price is written, with an example of each currency.
QString exemple_prix()
{
    return QStringLiteral("écrivez la lettre de la monnaie puis un nombre entier, comme « F150 » (francs), "
                          "« E25 » (euros) ou « $20 » (dollars)");
}

} // namespace

// Starts at 1, so table entry 0 is never checked as a catalogue. Each sector number is passed on
// to select the probe's category.
void Verification::catalogues()
{
    const auto& table = table_categories();
    for (int secteur = 1; secteur < static_cast<int>(table.size()); ++secteur)
        catalogue(secteur, table[static_cast<size_t>(secteur)]);
}

// The catalogue is read up to the size cap. Checks then run in order: limits, then encoding, then
// emptiness, then unclosed quotes, then each record. A UTF-8 accent problem stops after counting,
// because every later finding would follow from the misreading.
void Verification::catalogue(int secteur, const Categorie& categorie)
{
    const QString chemin = media(qs(arbre_media::dossier_catalogues)) + qs(nom_catalogue(categorie.numero));
    const QString nom = affiche(chemin);
    const QString rubrique = guillemets(QString::fromUtf8(categorie.titre));
    std::optional<QByteArray> lu = lire_fichier_qt(chemin_natif_qt(chemin), arbre_media::taille_catalogue_max);
    // An empty optional from the capped read is reported as a missing catalogue.
    if (!lu) {
        erreur("catalogue-absent", nom, 0, QStringLiteral("catalogue absent : la liste de la rubrique %1 restera vide").arg(rubrique));
        return;
    }
    const CatalogueLu cat(std::move(*lu));
    const QByteArray& contenu = cat.contenu();
    bornes_catalogue(chemin, nom, cat);

    // A UTF-16 file is reported but checked on; only the accented UTF-8 case below returns.
    if (utf16(contenu))
        erreur("catalogue-utf16", nom, 1,
               QStringLiteral("fichier en UTF-16 : l'interface lit des octets Windows-1252, la liste de la "
                              "rubrique %1 montrera des noms illisibles. Enregistrez-le en Windows-1252")
                   .arg(rubrique));
    else if (const auto faux = utf8_accentue(contenu)) {
        // Every accent is misread: said once, with what each becomes; what
        // else the file holds is checked once it is saved right.
        const bool bom = contenu.startsWith("\xEF\xBB\xBF");
        // faux is the offset of the first misread accent. Its line and that line as it will be
        // read go into the message.
        const int ligne = NumerosDeLigne(contenu).ligne(*faux);
        erreur(bom ? "catalogue-bom" : "catalogue-utf8", nom, ligne,
               QStringLiteral("fichier en UTF-8%1 : l'interface le lit en Windows-1252 et chaque lettre accentuée "
                              "y devient plusieurs signes (%2) ; ainsi la ligne %3 affichera %4. Enregistrez-le en "
                              "Windows-1252 (« ANSI » ou « Occidental (Windows-1252) » dans l'éditeur), puis "
                              "vérifiez-le de nouveau : le reste du fichier ne l'est qu'ensuite")
                   .arg(bom ? QStringLiteral(" avec une marque de début (BOM, lue « ï»¿ » devant la première ligne)")
                            : QString(),
                        accents_mal_lus(contenu))
                   .arg(ligne)
                   .arg(guillemets(ligne_lue(contenu, *faux))));
        // The section and its records are still counted, so totals stay complete even though the
        // records go unchecked.
        ++lu_.rubriques;
        lu_.fiches += static_cast<int>(cat.entrees().size());
        return;
    } else if (contenu.startsWith("\xEF\xBB\xBF"))
        erreur("catalogue-bom", nom, 1,
               QStringLiteral("le fichier commence par une marque UTF-8 (BOM) que l'interface lit comme "
                              "le texte « ï»¿ » : une entrée en première ligne ne serait pas reconnue. "
                              "Enregistrez-le en Windows-1252"));

    // Reached for well-encoded files and for a lone BOM, which is reported above without stopping.
    ++lu_.rubriques;
    const std::vector<QByteArrayView>& entrees = cat.entrees();
    lu_.fiches += static_cast<int>(entrees.size());
    // Returns before choosing the probe category, so no layout probe runs for an empty file.
    if (entrees.empty()) {
        erreur("catalogue-vide", nom, 0,
               QStringLiteral("aucune entrée (aucune ligne ne commence par @) : la liste de la rubrique %1 "
                              "restera vide et son secteur de la roue ne mènera à rien ; ajoutez-y au moins "
                              "une fiche (une ligne « @nom », puis l'auteur, le code, le chemin et le "
                              "descriptif)")
                   .arg(rubrique));
        return;
    }

    // Must run before the record loop: it fills avalants_, which virgules reads to avoid a second
    // message on the same item.
    guillemets_ouverts(nom, cat);
    // Selects the probe's category first, since sondes_.fiche(i) and coupee_dans_liste(i) take
    // only the record index.
    sondes_.choisir_categorie(secteur);
    // Exact, case-sensitive names mapped to the line of their first entry. An empty name is never
    // stored.
    std::map<QString, int> vus; // name -> line of its first entry
    const QString titre = QString::fromUtf8(categorie.titre);
    for (size_t i = 0; i < entrees.size(); ++i) {
        // Optional progress callback, given the category title and the record's position out of
        // the total.
        if (etape_)
            etape_(titre, static_cast<int>(i), static_cast<int>(entrees.size()));
        const int ligne_entree = cat.ligne(entrees[i]);
        const QString nom_entree = CatalogueLu::nom(entrees[i]);
        const QString qui = guillemets(nom_entree);
        const std::optional<ArticlesFiche> a = cat.fiche(i);
        // No complete record could be built. If the entry's name and every item after it are
        // blank, it is a lone "@" at the end. Otherwise the message counts the item lines that
        // exist.
        if (!a) {
            const qsizetype suite = cat.articles_apres(entrees[i]);
            const size_t j = cat.article_de_entree(i);
            const bool rien = std::all_of(cat.articles().begin() + static_cast<qsizetype>(j) + 1, cat.articles().end(),
                                          [](QByteArrayView v) { return v.trimmed().isEmpty(); });
            if (nom_entree.trimmed().isEmpty() && rien) {
                erreur("fiche-vide", nom, ligne_entree,
                       QStringLiteral("une ligne « @ » seule en fin de fichier : la liste montrera une ligne "
                                      "blanche, le panneau restera vide et le bouton n'ouvrira rien ; supprimez "
                                      "la ligne %1 ou remplissez la fiche")
                           .arg(ligne_entree));
                continue;
            }
            erreur("fiche-coupee-fin", nom, ligne_entree,
                   QStringLiteral("la fiche de %1 est coupée par la fin du fichier (%2 ligne%3 sur les quatre : "
                                  "auteur, code, chemin, descriptif) : le panneau restera vide et le bouton "
                                  "n'ouvrira rien")
                       .arg(qui)
                       .arg(suite)
                       .arg(suite > 1 ? QStringLiteral("s") : QString()));
            continue;
        }

        // A record left empty, often at the end of a file.
        const auto vide = [](QByteArrayView v) { return v.trimmed().isEmpty(); };
        // All five fields blank: one message for the record, with its span up to the descriptif
        // line, and nothing else checked.
        if (vide(a->nom) && vide(a->auteur) && vide(a->code) && vide(a->chemin) && vide(a->descriptif)) {
            erreur("fiche-vide", nom, ligne_entree,
                   QStringLiteral("fiche vide (une ligne « @ » puis quatre lignes blanches) : la liste montrera "
                                  "une ligne blanche, le panneau restera vide et le bouton n'ouvrira rien ; "
                                  "remplissez-la ou supprimez ses lignes %1 à %2")
                       .arg(ligne_entree)
                       .arg(cat.ligne(a->descriptif)));
            continue;
        }

        // Duplicates are told against the first entry of that name, whose line stays in vus. Later
        // repeats do not replace it.
        if (nom_entree.trimmed().isEmpty())
            avertir("entree-sans-nom", nom, ligne_entree, QStringLiteral("entrée sans nom : la liste montrera une ligne vide"));
        else if (const auto deja = vus.find(nom_entree); deja != vus.end())
            avertir("entree-en-double", nom, ligne_entree,
                    QStringLiteral("deux entrées s'appellent %1 (voir la ligne %2) : la liste montrera deux "
                                   "lignes identiques")
                        .arg(qui)
                        .arg(deja->second));
        else
            vus.emplace(nom_entree, ligne_entree);

        // Same order as noms_articles, so k names the item in messages. ligne_de[1] is the code
        // line and ligne_de[2] the path line.
        const std::array<QByteArrayView, 4> suite{a->auteur, a->code, a->chemin, a->descriptif};
        std::array<int, 4> ligne_de{};
        for (size_t k = 0; k < 4; ++k)
            ligne_de[k] = cat.ligne(suite[k]);
        // A record item that begins with "@" is the next entry: the record
        // lacks a line, and what follows shifts into it.
        bool avalee = false;
        // Stops at the first item that is really the next "@" entry. k counts the real lines
        // before it. If the code line is "@Jeu", k is 1: "n'a que 1 ligne : son code est …".
        for (size_t k = 0; k < 4 && !avalee; ++k) {
            if (!est_entree(suite[k]))
                continue;
            avalee = true;
            erreur("fiche-incomplete", nom, ligne_entree,
                   QStringLiteral("la fiche de %1 n'a que %2 ligne%3 : son %4 est la ligne %5 (ligne %6), "
                                  "l'entrée suivante ; le panneau mélangera les deux fiches")
                       .arg(qui)
                       .arg(k)
                       .arg(k > 1 ? QStringLiteral("s") : QString())
                       .arg(QLatin1String(noms_articles[k]),
                            guillemets(decoder_qt(suite[k])))
                       .arg(ligne_de[k]));
        }
        // A swallowed entry makes every later check on this record meaningless.
        if (avalee)
            continue;

        // A comma outside quotes ends an item where its line goes on.
        if (virgules(nom, cat, i))
            continue;

        // The record as the panel would show it, built with the program folder. Code, target, '$'
        // and overflow checks all read it.
        const FicheAffichee fiche = composer_fiche(*a, plateforme_.dossier_programme());
        // The code is checked as written, but messages describe the button and flag from the
        // composed record.
        code(nom, ligne_de[1], decoder_qt(a->code), fiche);
        cible(nom, ligne_de[2], fiche);
        noter_cible(nom, ligne_de[2], fiche);
        // A '$' anywhere in the composed descriptif triggers the warning.
        if (fiche.descriptif.find('$') != std::string::npos)
            avertir("descriptif-dollar", nom, ligne_de[3],
                    QStringLiteral("« $ » dans le descriptif : le panneau l'affichera tel quel, sans passer "
                                   "à la ligne"));

        // What the window shows of it.
        const int lignes_labels[] = {ligne_entree, ligne_de[0], ligne_de[3], ligne_de[1], ligne_de[1]};
        // Overflows come from the probe for record i. ligne_label maps each label through
        // lignes_labels above to the source line of its text.
        for (const Debordement& d : sondes_.fiche(static_cast<int>(i)))
            avertir("texte-deborde", nom, ligne_label(d.etiquette, lignes_labels), message_debordement(d, nom_entree));
        // Jamais is silent. Toujours means the name never fits the list. Choisie means it is
        // clipped only while the entry is selected.
        switch (sondes_.coupee_dans_liste(static_cast<int>(i))) {
        case CoupureListe::Jamais: break;
        case CoupureListe::Toujours:
            avertir("nom-coupe-liste", nom, ligne_entree,
                    QStringLiteral("le nom %1 est trop long pour la liste : elle le montrera coupé à son bord")
                        .arg(qui));
            break;
        case CoupureListe::Choisie:
            avertir("nom-coupe-liste-choisie", nom, ligne_entree,
                    QStringLiteral("le nom %1 tient tout juste dans la liste : elle le montrera coupé à son bord "
                                   "quand l'entrée est choisie")
                        .arg(qui));
            break;
        }
    }
}

// What the interface leaves out of a catalogue: the bytes past what it
// reads, the end of each item too long for the list or the panel, the
// entries past the list's last.
void Verification::bornes_catalogue(const QString& chemin, const QString& nom, const CatalogueLu& cat)
{
    // Size is taken from disk because the content was read capped. Overflow is reported on the
    // line holding the last byte read.
    const std::int64_t taille = taille_fichier(ss(chemin_natif_qt(chemin)));
    if (taille > arbre_media::taille_catalogue_max)
        erreur("catalogue-trop-lourd", nom, NumerosDeLigne(cat.contenu()).ligne(cat.contenu().size() - 1),
               QStringLiteral("catalogue de %1 octets : l'interface n'en lit que les %2 premiers, la suite "
                              "n'existe pas pour elle")
                   .arg(taille)
                   .arg(arbre_media::taille_catalogue_max));
    // Each cut item is reported with its full length, on the line where the item starts.
    for (const auto& [i, entier] : cat.coupes())
        erreur("article-trop-long", nom, cat.ligne(cat.articles()[i]),
               QStringLiteral("texte de %1 caractères : l'interface n'en lit que les %2 premiers, plus que la "
                              "liste et le panneau ne montrent ; raccourcissez-le")
                   .arg(entier.size())
                   .arg(bornes::longueur_article_max));
    // Only the first entry past bornes::entrees_max is reported; its message covers the ones after
    // it.
    if (const auto au_dela = cat.entree_au_dela())
        erreur("trop-d-entrees", nom, cat.ligne(*au_dela),
               QStringLiteral("plus de %1 entrées : la liste s'arrête à la %1e, celle-ci et les suivantes n'y "
                              "paraissent pas")
                   .arg(bornes::entrees_max));
}

// A quoted item that holds a line starting with "@": its closing quote
// is missing, and the item runs on to the next quote, taking the
// entries in between with it.
void Verification::guillemets_ouverts(const QString& nom, const CatalogueLu& cat)
{
    // Cleared per catalogue and filled with article indices. virgules later returns on these items
    // without a message of its own.
    avalants_.clear();
    // A line break, then optional spaces or tabs, then "@": a new entry inside the quoted text.
    static const QRegularExpression entree_avalee(QStringLiteral("[\r\n][ \t]*@"));
    const auto& articles = cat.articles();
    for (size_t n = 0; n < articles.size(); ++n) {
        if (!cat.entre_guillemets(n))
            continue;
        const QByteArrayView article = cat.entier(n);
        const QString texte = decoder_qt(article);
        const QRegularExpressionMatch m = entree_avalee.match(texte);
        if (!m.hasMatch())
            continue;
        avalants_.insert(n);
        const int debut = cat.ligne(articles[n]);
        // Text from the "@" to the end of its line. For "abc\n  @Jeu\nxyz" the match ends just
        // past "@", so capturedEnd() - 1 points at it and the result is "@Jeu".
        const QString avalee = texte.mid(m.capturedEnd() - 1).section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        // If the quoted item runs to the end of the content, the quote is said to close "jamais".
        // Otherwise its closing line is given.
        const qsizetype fin_article = article.data() + article.size() - cat.contenu().constData();
        const bool jusqu_a_la_fin = fin_article >= cat.contenu().size();
        erreur("guillemets-non-fermes", nom, debut,
               QStringLiteral("les guillemets ouverts ligne %1 ne se ferment %2 : les lignes qui suivent, dont "
                              "l'entrée %3, sont lues comme un seul texte et disparaissent de la liste ; fermez "
                              "les guillemets à la fin de la ligne %1")
                   .arg(debut)
                   .arg(jusqu_a_la_fin ? QStringLiteral("jamais")
                                       : QStringLiteral("qu'à la ligne %1").arg(cat.ligne_fin(article)),
                        guillemets(court(avalee.trimmed()))));
    }
}

// The items of record `i` that a comma outside quotes ends where their
// line goes on. Items may share a line ("author, code"): a comma is a
// mistake only when the entry is then followed by more than its four
// items. True when the record is shifted: what the panel shows is then no
// longer what was written, and findings on its code and target would only
// be consequences of it.
bool Verification::virgules(const QString& nom, const CatalogueLu& cat, size_t i)
{
    // Indexed 0 (name) to 4 (descriptif). quoi[k + 1] is only read when k < 4.
    static const char* const quoi[] = {"le nom", "l'auteur", "le code", "le chemin", "le descriptif"};
    const auto& articles = cat.articles();
    const QByteArrayView contenu = cat.contenu();
    const size_t j = cat.article_de_entree(i);
    // The items up to the next entry, blank lines at the end put aside.
    size_t fin_fiche = i + 1 < cat.entrees().size() ? cat.article_de_entree(i + 1) : articles.size();
    while (fin_fiche > j + 1 && articles[fin_fiche - 1].trimmed().isEmpty())
        --fin_fiche;
    // Four items or fewer cannot be shifted. With the entry at j = 10 and the next at 15, items 11
    // to 14 make 4, so the result is false.
    if (fin_fiche - j - 1 <= 4)
        return false;
    // Notes may follow a record, and items may share a line ("author,
    // code"): a shift is told by the record it leaves, whose code has no
    // known status or whose path no drive.
    static const QRegularExpression chemin_lecteur(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const auto texte_de = [&](size_t n) { return decoder_qt(articles[n]).trimmed(); };
    // Evidence that the record was misread: the code (j + 2) has no known status, or the path (j +
    // 3) has no drive letter. Several reports below need it before blaming the shared-line layout.
    const bool lue_de_travers = !decouper_code(ss(texte_de(j + 2))).statut_connu
                                || !chemin_lecteur.match(texte_de(j + 3)).hasMatch();
    // A blank line where an item was due: the items after it shift by one.
    for (size_t k = 1; k < 5; ++k) {
        const size_t n = j + k;
        if (!articles[n].trimmed().isEmpty() || cat.entre_guillemets(n) || cat.suivi_sur_sa_ligne(n - 1))
            continue;
        if (k < 4 && !lue_de_travers)
            continue;
        const int ligne = cat.ligne(articles[n]);
        // n + 1 is in range: passing the four-item test means fin_fiche is at least j + 6.
        const QString suivant = decoder_qt(articles[n + 1]).trimmed();
        ajouter("ligne-vide-dans-fiche", nom, ligne, k < 4 ? Gravite::Erreur : Gravite::Avertissement,
               k < 4 ? QStringLiteral("ligne vide au milieu de la fiche, là où l'on attend %1 : l'interface la lit "
                                      "comme %1 et décale la suite (%2 lu comme %3, fiche fausse) ; supprimez la "
                                      "ligne %4")
                           .arg(QString::fromUtf8(quoi[k]), guillemets(court(suivant)), QString::fromUtf8(quoi[k + 1]))
                           .arg(ligne)
                     : QStringLiteral("ligne vide à la place du descriptif : le panneau n'en montrera aucun, et "
                                      "%1 qui suit est perdu ; supprimez la ligne %2")
                           .arg(guillemets(court(suivant)))
                           .arg(ligne));
        return k < 4;
    }
    // Items followed on their own line by more text. Only the first such item is reported, and its
    // return value decides whether the record is skipped.
    for (size_t k = 0; k < 5; ++k) {
        const size_t n = j + k;
        if (!cat.suivi_sur_sa_ligne(n))
            continue;
        // The name item starts with the "@", which is dropped from what is shown as read.
        const QByteArrayView article = k == 0 ? articles[n].sliced(1) : articles[n];
        const int ligne = cat.ligne_fin(articles[n]);
        const QString lu = decoder_qt(article).trimmed();
        const QString suivant = decoder_qt(articles[n + 1]).trimmed();
        // What follows the item on its line, and the item as written to the line's end.
        const qsizetype debut = articles[n].data() - contenu.data();
        qsizetype fin = debut;
        while (fin < contenu.size() && contenu[fin] != '\r' && contenu[fin] != '\n')
            ++fin;
        const QString ecrit = depuis_cp1252_qt(contenu.sliced(debut, fin - debut)).trimmed();
        const qsizetype apres = position_fin(contenu, articles[n]);
        QString reste = depuis_cp1252_qt(contenu.sliced(apres, std::max<qsizetype>(fin - apres, 0))).trimmed();
        if (reste.startsWith(QLatin1Char('"')))
            reste = reste.mid(1).trimmed();
        if (reste.startsWith(QLatin1Char(',')))
            reste = reste.mid(1).trimmed();
        const QString quoi_ = QString::fromUtf8(quoi[k]);
        // An open quote that swallowed lines is said once, on its own.
        if (avalants_.count(n))
            return k < 4;
        // A quoted item with trailing text returns at once. Text after the descriptif is a
        // warning, since nothing shifts. Anywhere else it is an error, and the next item is named
        // as what takes its place.
        if (cat.entre_guillemets(n)) {
            if (k == 4)
                avertir("texte-apres-descriptif", nom, ligne,
                        QStringLiteral("la ligne continue après le descriptif entre guillemets (%1) : ce texte "
                                       "ne sera affiché nulle part ; mettez-le dans les guillemets ou supprimez-le")
                            .arg(guillemets(court(reste))));
            else
                erreur("texte-apres-guillemets", nom, ligne,
                       QStringLiteral("la ligne continue après %1 entre guillemets (%2) : l'interface lit %3 "
                                      "comme %4 et décale toute la fiche (statut, prix, cible et descriptif "
                                      "faux) ; supprimez ce qui suit le guillemet fermant")
                           .arg(quoi_, guillemets(court(reste)), guillemets(suivant),
                                QString::fromUtf8(quoi[k + 1])));
            return k < 4;
        }
        const QString entre = QStringLiteral("\"%1\"").arg(court(ecrit));
        // An unquoted comma in author, code or path is only blamed when the record reads askew.
        // The descriptif is always checked.
        if (k < 4 && !lue_de_travers)
            continue;
        // A price with cents: quoted, it would be refused all the same;
        // amounts are whole numbers.
        static const QRegularExpression montant_decimal(QStringLiteral("^([^!]*![FE$][+-]?)([0-9]*),([0-9]+)(.*)$"),
                                                        QRegularExpression::CaseInsensitiveOption);
        // Only the code field is tested for cents. "S!F99,50!E!F" captures "S!F", "99", "50" and
        // "!E!F". 99.5 rounds to 100 and the fix given is "S!F100!E!F". It always returns true.
        if (const QRegularExpressionMatch m = montant_decimal.match(ecrit); k == 2 && m.hasMatch()) {
            const double valeur = (m.captured(2) + QLatin1Char('.') + m.captured(3)).toDouble();
            const QString corrige = m.captured(1) + QString::number(std::llround(valeur)) + m.captured(4);
            erreur("montant-decimal", nom, ligne,
                   QStringLiteral("le code %1 a un montant à virgule : l'interface coupe le code à %2 et lit %3 "
                                  "comme le chemin, ce qui décale toute la fiche ; un montant est un nombre "
                                  "entier, sans virgule (entre guillemets il serait refusé) : écrivez %4")
                       .arg(guillemets(ecrit), guillemets(lu), guillemets(suivant), guillemets(corrige)));
            return true;
        }
        // Before the descriptif the comma shifts the record and the quoted form is offered. In the
        // descriptif the rest of the line is lost.
        if (k < 4)
            erreur("virgule-sans-guillemets", nom, ligne,
                   QStringLiteral("%1 %2 contient une virgule sans guillemets : l'interface le coupe à %3 et "
                                  "lit %4 comme %5, ce qui décale toute la fiche (statut, prix, cible et "
                                  "descriptif faux) ; écrivez-le entre guillemets : %6")
                       .arg(quoi_, guillemets(k == 0 ? ecrit.mid(1) : ecrit), guillemets(lu), guillemets(suivant),
                            QString::fromUtf8(quoi[k + 1]), entre));
        else
            erreur("descriptif-coupe-virgule", nom, ligne,
                   QStringLiteral("le descriptif contient une virgule sans guillemets : le panneau n'en montrera "
                                  "que %1 et perdra %2 ; écrivez-le entre guillemets : %3")
                       .arg(guillemets(lu), guillemets(court(reste)), entre));
        return k < 4;
    }
    // Lines after the record that belong to none are the authors' notes,
    // which the interface skips; but when they read as a record (a code
    // two lines on, or a path three lines on), its "@" was forgotten and
    // the list loses it.
    const size_t premier = j + 5;
    // Five or more spare lines after the record are tested as a forgotten entry: a known code two
    // lines on, or a drive path three lines on. The current record itself is fine, so false is
    // returned either way.
    if (fin_fiche - premier >= 5) {
        const auto article = texte_de;
        if (decouper_code(ss(article(premier + 2))).statut_connu || chemin_lecteur.match(article(premier + 3)).hasMatch()) {
            const int de = cat.ligne(articles[premier]);
            const int a = cat.ligne_fin(articles[premier + 4]);
            const QString texte = court(article(premier));
            erreur("fiche-sans-arobase", nom, de,
                   QStringLiteral("les lignes %1 à %2 (%3…) ont la forme d'une fiche mais pas de « @ » devant le "
                                  "nom : elles suivent la fiche de %4 sans en faire partie, et la liste n'en "
                                  "montrera rien ; écrivez « @%5 »")
                       .arg(de)
                       .arg(a)
                       .arg(guillemets(texte), guillemets(CatalogueLu::nom(cat.entrees()[i])), texte));
        }
    }
    return false;
}

// The code is split once by decouper_code. Empty or unknown-status codes stop the checks, because
// nothing after the status is read. Price, the separator, the action letter, the "!" after it and
// the language letter are then checked one by one.
void Verification::code(const QString& nom, int ligne, const QString& code, const FicheAffichee& fiche)
{
    const QChar bang = QLatin1Char('!');
    // The fields as the record display splits them, in the tool's strings.
    const ChampsCode noyau = decouper_code(ss(code));
    // A zero code point becomes a null QChar, which the later checks treat as "no letter".
    const auto lettre = [](char32_t c) { return c ? QChar(static_cast<char16_t>(c)) : QChar(); };
    const struct {
        QString statut;
        bool statut_connu;
        QString reste;
        bool separateur_prix;
        QString prix, action;
        QChar lettre_action, lettre_langue;
    } champs{qs(noyau.statut), noyau.statut_connu, qs(noyau.reste), noyau.separateur_prix, qs(noyau.prix),
             qs(noyau.action), lettre(noyau.lettre_action), lettre(noyau.lettre_langue)};
    // The statuses are read here but used only to list the known ones in the unknown-status
    // message.
    const auto statuts = table_statuts();
    if (code.trimmed().isEmpty()) {
        erreur("code-vide", nom, ligne,
               QStringLiteral("code vide : le panneau n'affichera ni statut ni prix, le bouton montrera "
                              "l'installation et le drapeau sera anglais ; écrivez un code comme %1 (statut, "
                              "prix, action, langue)")
                   .arg(guillemets(QString::fromUtf8(exemple_code))));
        return;
    }
    if (!champs.statut_connu) {
        QStringList connus;
        for (const Statut& st : statuts)
            connus << QLatin1String(st.code);
        erreur("statut-inconnu", nom, ligne,
               QStringLiteral("statut %1 inconnu dans le code %2 : le panneau n'affichera ni statut ni prix, "
                              "le bouton montrera l'installation et le drapeau sera anglais ; le code commence "
                              "par l'un des statuts %3, comme %4")
                   .arg(guillemets(champs.statut), guillemets(code), enumeration(connus),
                        guillemets(QString::fromUtf8(exemple_code))));
        return;
    }

    // The fields after the status, split as the record display splits them.
    const bool separe = champs.separateur_prix;
    const QString& action = champs.action;
    const QChar lettre_action = champs.lettre_action;
    // Only a non-empty price is passed on, so champ_prix can read prix[0].
    if (!champs.prix.isEmpty())
        champ_prix(nom, ligne, champs.prix);
    // No separator after the price, yet text remains: the same text then serves as action and
    // language, described through the composed record.
    if (!separe && !champs.reste.isEmpty())
        avertir("code-sans-action", nom, ligne,
                QStringLiteral("le code %1 n'a ni action ni langue après le prix : l'interface lit le prix "
                               "comme action et comme langue (%2)")
                    .arg(guillemets(code), effet_action_langue(fiche)));

    // Null, "!" and "I" are exempt. Any other letter must match a non-zero letter in
    // table_codes_action.
    if (separe && !lettre_action.isNull() && lettre_action != bang && lettre_action != QLatin1Char('I')) {
        const auto actions = table_codes_action();
        const bool connue = std::any_of(actions.begin(), actions.end(),
                                        [&](const CodeAction& a) { return a.lettre && lettre_action == QLatin1Char(a.lettre); });
        if (!connue)
            avertir("action-inconnue", nom, ligne,
                    QStringLiteral("action %1 inconnue dans le code %2 : le bouton montrera l'installation "
                                   "(actions : E lancer, T télécharger, O ouvrir, I installer)")
                        .arg(guillemets(QString(lettre_action)), guillemets(code)));
    }
    // The language letter follows the action letter and one separator.
    if (separe && action.size() >= 2 && lettre_action != bang && action[1] != bang)
        avertir("code-point-exclamation", nom, ligne,
                QStringLiteral("il manque un « ! » après l'action %1 dans le code %2 : %3 est sauté et le "
                               "drapeau sera %4")
                    .arg(guillemets(QString(lettre_action)), guillemets(code), guillemets(QString(action[1])),
                         drapeau(fiche)));
    const QChar lettre_langue = champs.lettre_langue;
    // The check is skipped when no language letter was found. Entries with letter 0 in
    // table_langues never match.
    if (separe && !lettre_langue.isNull()) {
        const auto langues = table_langues();
        const bool connue = std::any_of(langues.begin(), langues.end(),
                                        [&](const Langue& l) { return l.lettre && lettre_langue == QLatin1Char(l.lettre); });
        if (!connue)
            avertir("langue-inconnue", nom, ligne,
                    QStringLiteral("langue %1 inconnue dans le code %2 : le drapeau sera anglais "
                                   "(langues : F français, E ou A anglais, Z sans drapeau)")
                        .arg(guillemets(QString(lettre_langue)), guillemets(code)));
    }
}

// Needs a non-empty prix. The letter is checked against table_prix, then the rest must be a signed
// integer. An empty legend from legende_prix means out of range. A negative amount that passes
// only warns, quoting the legend as displayed.
void Verification::champ_prix(const QString& nom, int ligne, const QString& prix)
{
    const auto genres = table_prix();
    const bool lettre_connue = std::any_of(genres.begin(), genres.end(),
                                           [&](const GenrePrix& g) { return prix[0] == QLatin1Char(g.lettre); });
    if (!lettre_connue) {
        erreur("prix-illisible", nom, ligne,
               QStringLiteral("prix %1 illisible : le panneau affichera un prix vide ; %2")
                   .arg(guillemets(prix), exemple_prix()));
        return;
    }
    // "F150" and "E-5" match. "F1.5", "F" and "F 10" do not.
    static const QRegularExpression entier(QStringLiteral("^[+-]?[0-9]+$"));
    const QString montant = prix.mid(1);
    if (!entier.match(montant).hasMatch()) {
        erreur("prix-non-entier", nom, ligne,
               QStringLiteral("montant %1 du prix %2 : pas un nombre entier, le panneau affichera un prix vide ; %3")
                   .arg(guillemets(montant), guillemets(prix), exemple_prix()));
        return;
    }
    const QString legende = qs(legende_prix(ss(prix)));
    if (legende.isEmpty())
        erreur("prix-hors-limites", nom, ligne,
               QStringLiteral("prix %1 hors limites (plus de 32767 euros) : le panneau affichera un prix vide")
                   .arg(guillemets(prix)));
    else if (montant.startsWith(QLatin1Char('-')))
        avertir("prix-negatif", nom, ligne,
                QStringLiteral("prix négatif %1 : le panneau affichera %2").arg(guillemets(prix), guillemets(legende.trimmed())));
}

// A blank path only warns. If the opener finds nothing, the error gives the first cause that
// applies: a web address, no drive prefix, then the first missing part. A file that is found is
// then tested for a program without the executable bit.
void Verification::cible(const QString& nom, int ligne, const FicheAffichee& fiche)
{
    const QString brut = qs(fiche.chemin_brut);
    if (brut.trimmed().isEmpty()) {
        avertir("chemin-vide", nom, ligne, QStringLiteral("chemin vide : le bouton ouvrira la racine du CD"));
        return;
    }
    // The choice is made on the launch path of the composed record, not on the raw text.
    const Ouverture o = choisir_ouverture(fiche.chemin_lancement);
    if (o.genre == Ouverture::Rien) {
        QString pourquoi;
        if (est_url_qt(brut))
            pourquoi = QStringLiteral(" ; une adresse web ne peut pas servir de chemin dans un catalogue");
        else if (!QRegularExpression(QStringLiteral("^[A-Za-z]:[\\\\/]")).match(brut).hasMatch())
            pourquoi = QStringLiteral(" ; les deux premiers caractères sont ignorés : écrivez le chemin "
                                      "depuis la racine du CD, comme D:\\zelvo\\...");
        else if (const QString manque = premier_manquant(chemin_natif_qt(qs(fiche.chemin_lancement)), dossier_);
                 !manque.isEmpty())
            pourquoi = QStringLiteral(" (%1 n'existe pas, même sans tenir compte de la casse)").arg(guillemets(manque));
        erreur("cible-absente", nom, ligne,
               QStringLiteral("la cible %1 n'existe pas sur le disque : le bouton n'ouvrira rien%2")
                   .arg(guillemets(brut), pourquoi));
        return;
    }
    const QFileInfo info(qs(o.cible));
    // Applies only to regular files that look like programs by suffix or header, lack the
    // executable bit and are not Windows programs.
    if (info.isFile() && !info.isExecutable() && est_programme(info) && !est_programme_windows(qs(o.cible)))
        erreur("cible-non-executable", nom, ligne,
               QStringLiteral("la cible %1 est un programme mais n'est pas exécutable sur le disque : le bureau "
                              "l'ouvrira comme un document au lieu de le lancer (mode 755, avec Rock Ridge "
                              "dans l'image ISO)")
                   .arg(guillemets(affiche(qs(o.cible)))));
}

} // namespace dalmor::atelier::verification
