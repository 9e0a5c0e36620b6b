#include "formats/fiche.h"

#include "formats/arrondi.h"
#include "formats/lecteur.h"

#include <cmath>

namespace dalmor {

namespace {

const std::array<Categorie, 8> categories{{
    {"", -1}, // slot 0: none
    {"Zelvo / Magazine", 6},
    {"Les Indispensables", 5},
    {"Outils", 4},
    {"Vie pratique", 0},
    {"Internet", 2},
    {"Hardware", 3},
    {"Création Multimédia", 1},
}};

constexpr std::array<Statut, 5> statuts{{
    {"CS", "Contribution Shareware"},
    {"S", "Shareware"},
    {"F", "Freeware"},
    {"CF", "Contribution Freeware"},
    {"D", "Démo Commerciale"},
}};

constexpr std::array<GenrePrix, 3> genres_prix{{
    {'F', 1.0, false},
    {'E', taux_euro, true},
    {'$', francs_par_dollar, false},
}};

constexpr std::array<CodeAction, 4> actions{{
    {'E', 1},
    {'T', 2},
    {'O', 3},
    {0, 4},
}};

constexpr std::array<Langue, 5> langues{{
    {'E', true, false},
    {'A', true, false},
    {0, true, false},
    {'F', false, true},
    {'Z', false, false},
}};

// An optionally signed run of decimal digits, else nothing. Amounts too large
// for any 16-bit euro value saturate (they are refused by the range test).
std::optional<double> montant_entier(QStringView s)
{
    qsizetype i = 0;
    bool negatif = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negatif = s[i] == u'-';
        ++i;
    }
    if (i >= s.size())
        return std::nullopt;
    double valeur = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (valeur < 1e15)
            valeur = valeur * 10 + (c - u'0');
    }
    return negatif ? -valeur : valeur;
}

// A whole number as the caption writes it: a leading blank, or the minus sign.
QString nombre_signe(qint64 v)
{
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

// An item whose first character is "@" starts an entry.
inline bool est_entree(QByteArrayView v) { return !v.isEmpty() && v.front() == '@'; }

} // namespace

const std::array<Categorie, 8>& table_categories() { return categories; }

const Categorie* categorie_du_secteur(int k)
{
    if (k < 1 || k > 7)
        return nullptr;
    return &categories[static_cast<size_t>(k)];
}

int secteur_de_categorie(int numero)
{
    for (int k = 1; k <= 7; ++k)
        if (categories[static_cast<size_t>(k)].numero == numero)
            return k;
    return 0;
}

QString nom_catalogue(int numero)
{
    return QStringLiteral("text_0") + QString::number(numero) + QStringLiteral(".txt");
}

std::span<const Statut> table_statuts() { return statuts; }
std::span<const GenrePrix> table_prix() { return genres_prix; }
std::span<const CodeAction> table_codes_action() { return actions; }
std::span<const Langue> table_langues() { return langues; }

QString legende_prix(const QString& prix)
{
    if (prix.isEmpty())
        return {};
    const GenrePrix* genre = nullptr;
    for (const GenrePrix& g : genres_prix)
        if (prix[0] == QLatin1Char(g.lettre))
            genre = &g;
    if (!genre)
        return {};
    const std::optional<double> montant = montant_entier(QStringView(prix).sliced(1));
    if (!montant)
        return {};
    const double francs = *montant * genre->francs_par_unite;
    const double euros = genre->montant_en_euros ? *montant : arrondi_pair(francs / taux_euro);
    if (euros < -32768 || euros > 32767)
        return {};
    return nombre_signe(static_cast<qint64>(std::trunc(francs))) + QStringLiteral(" francs  /  ")
           + nombre_signe(static_cast<qint64>(euros)) + QStringLiteral(" euros");
}

ChampsCode decouper_code(const QString& code)
{
    const QChar bang = QLatin1Char('!');
    const QString c = code.toUpper();
    ChampsCode f;

    // Status: the text before the first "!"; an unknown status ends the reading.
    const qsizetype i = c.indexOf(bang);
    f.statut = i < 0 ? c : c.left(i);
    for (const Statut& st : statuts)
        if (f.statut == QLatin1String(st.code))
            f.statut_connu = true;
    if (f.statut_connu)
        f.reste = c.mid(f.statut.size() + 1);

    // Price, then action: without a "!", the rest serves as both.
    const qsizetype j = f.reste.indexOf(bang);
    f.separateur_prix = j >= 0;
    f.prix = j < 0 ? f.reste : f.reste.left(j);
    f.action = j < 0 ? f.reste : f.reste.mid(j + 1);
    f.lettre_action = f.action.isEmpty() ? QChar() : f.action[0];

    // Language: after the action letter and one separator; no letter when
    // the field is empty or starts with "!".
    const QString g = f.lettre_action == bang ? f.action.mid(1) : f.action.mid(2);
    f.lettre_langue = g.isEmpty() || g[0] == bang ? QChar() : g[0];
    return f;
}

CodeAnalyse analyser_code(const QString& code)
{
    const ChampsCode f = decouper_code(code);
    CodeAnalyse r;
    for (const Statut& st : statuts)
        if (f.statut_connu && f.statut == QLatin1String(st.code))
            r.statut = QString::fromUtf8(st.libelle);
    r.prix = legende_prix(f.prix);

    r.type_action = actions.back().type_action;
    for (const CodeAction& act : actions)
        if (act.lettre != 0 && f.lettre_action == QLatin1Char(act.lettre))
            r.type_action = act.type_action;

    const QChar lettre_langue = f.lettre_langue;
    const Langue* langue = &langues[0]; // any other letter: as E
    for (const Langue& l : langues)
        if (l.lettre == 0 ? lettre_langue.isNull() : lettre_langue == QLatin1Char(l.lettre))
            langue = &l;
    r.french_flag_picture = langue->french_flag_picture;
    r.english_flag_picture = langue->english_flag_picture;
    return r;
}

std::optional<ArticlesFiche> trouver_fiche(QByteArrayView contenu, qint64 index)
{
    if (index < 0)
        return std::nullopt;
    LecteurArticles lecteur(contenu);
    qint64 compte = -1;
    ArticlesFiche f;
    while (compte < index) {
        if (lecteur.fin())
            return std::nullopt;
        const QByteArrayView article = lecteur.suivant();
        if (est_entree(article)) {
            ++compte;
            f.nom = article.sliced(1);
        }
    }
    for (QByteArrayView* suite : {&f.auteur, &f.code, &f.chemin, &f.descriptif}) {
        if (lecteur.fin())
            return std::nullopt;
        *suite = lecteur.suivant();
    }
    return f;
}

QStringList noms_entrees(QByteArrayView contenu)
{
    QStringList noms;
    LecteurArticles lecteur(contenu);
    do {
        const QByteArrayView article = lecteur.suivant();
        if (est_entree(article))
            noms << LecteurArticles::decoder_article(article.sliced(1));
    } while (!lecteur.fin());
    return noms;
}

FicheAffichee composer_fiche(const ArticlesFiche& articles, const QString& racine)
{
    FicheAffichee f;
    f.nom = LecteurArticles::decoder_article(articles.nom);
    f.auteur = LecteurArticles::decoder_article(articles.auteur);
    const CodeAnalyse code = analyser_code(LecteurArticles::decoder_article(articles.code));
    f.statut = code.statut;
    f.prix = code.prix;
    f.type_action = code.type_action;
    f.french_flag_picture = code.french_flag_picture;
    f.english_flag_picture = code.english_flag_picture;
    f.chemin_brut = LecteurArticles::decoder_article(articles.chemin);
    f.chemin_relatif = f.chemin_brut.mid(2);
    f.chemin_lancement = racine + f.chemin_relatif;
    f.descriptif = LecteurArticles::decoder_article(articles.descriptif);
    return f;
}

} // namespace dalmor
