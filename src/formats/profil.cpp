#include "formats/profil.h"

#include "formats/chemins.h"
#include "formats/texte.h"

#include "formats/fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <optional>

namespace dalmor {

namespace {

// A profile file is a few kilobytes; anything past this is not read, so a
// huge or endless file cannot hold the interface up.
constexpr qint64 taille_lue_max = 16 * 1024 * 1024;

bool meme_nom(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The text of the file, or nothing when it cannot be read. Only plain files
// are opened: a folder, a pipe or a device gives the default.
std::optional<QString> texte_du_fichier(const QString& chemin)
{
    const std::optional<QByteArray> lus = lire_fichier(chemin_natif(chemin), taille_lue_max);
    if (!lus)
        return std::nullopt;
    const QByteArray& octets = *lus;
    static constexpr char bom[] = "\xEF\xBB\xBF";
    if (octets.startsWith(bom))
        return QString::fromUtf8(QByteArrayView(octets).sliced(3));
    return depuis_cp1252(octets);
}

// One line at a time, ended by CR LF, LF or a lone CR. A NUL ends the
// line's content, as it would end the value in the reader's buffer.
class Lignes {
public:
    explicit Lignes(QStringView texte) : reste_(texte) {}

    // 1-based number of the line last returned.
    int numero() const { return numero_; }

    bool suivante(QStringView& ligne)
    {
        if (fini_)
            return false;
        ++numero_;
        qsizetype fin = 0;
        while (fin < reste_.size() && reste_[fin] != u'\n' && reste_[fin] != u'\r')
            ++fin;
        ligne = reste_.first(fin);
        if (fin == reste_.size()) {
            fini_ = true;
        } else {
            qsizetype saut = 1;
            if (reste_[fin] == u'\r' && fin + 1 < reste_.size() && reste_[fin + 1] == u'\n')
                saut = 2;
            reste_ = reste_.sliced(fin + saut);
        }
        if (const qsizetype nul = ligne.indexOf(QChar(0)); nul >= 0)
            ligne = ligne.first(nul);
        return true;
    }

private:
    QStringView reste_;
    bool fini_ = false;
    int numero_ = 0;
};

// One pair of matching quotes around the value is taken off, as the
// Windows reader does, so a quoted value keeps its inner blanks.
QStringView sans_guillemets(QStringView valeur)
{
    if (valeur.size() >= 2) {
        const QChar q = valeur.front();
        if ((q == u'"' || q == u'\'') && valeur.back() == q)
            return valeur.sliced(1, valeur.size() - 2);
    }
    return valeur;
}

// Walks the key=value lines of the first section of that name, calling
// `visiter(key, value, line number)` until it returns true. Lines without '='
// and comment lines (';') are skipped. Returns the line of the section's
// header, or 0 when the file has no such section.
template <typename Visiteur>
int parcourir_section(QStringView texte, QStringView section, Visiteur&& visiter)
{
    Lignes lignes(texte);
    QStringView ligne;
    int entete = 0;
    while (lignes.suivante(ligne)) {
        const QStringView l = ligne.trimmed();
        if (l.isEmpty() || l.front() == u';')
            continue;
        if (l.front() == u'[') {
            const qsizetype fin = l.indexOf(u']');
            if (fin < 0)
                continue; // not a section header; the current section goes on
            if (entete)
                return entete; // only the first section of that name counts
            if (meme_nom(l.sliced(1, fin - 1).trimmed(), section))
                entete = lignes.numero();
            continue;
        }
        if (!entete)
            continue;
        const qsizetype egal = l.indexOf(u'=');
        if (egal < 0)
            continue;
        if (visiter(l.first(egal).trimmed(), sans_guillemets(l.sliced(egal + 1).trimmed()),
                    lignes.numero()))
            return entete;
    }
    return entete;
}

// The value and its line when the key is found in the first section of that
// name; the first of two equal keys wins.
std::optional<std::pair<QString, int>> chercher(QStringView texte, QStringView section, QStringView cle)
{
    std::optional<std::pair<QString, int>> trouve;
    parcourir_section(texte, section, [&](QStringView k, QStringView valeur, int ligne) {
        if (!meme_nom(k, cle))
            return false;
        trouve.emplace(valeur.toString(), ligne);
        return true;
    });
    return trouve;
}

QString couper(QString valeur, int taille_tampon)
{
    if (taille_tampon <= 0 || valeur.size() < taille_tampon)
        return valeur;
    qsizetype garde = taille_tampon - 1;
    // never leave half of a character outside the Basic Multilingual Plane
    if (garde > 0 && valeur.at(garde - 1).isHighSurrogate())
        --garde;
    valeur.truncate(garde);
    return valeur;
}

} // namespace

QString lire_profil(const QString& section, const QString& cle, const QString& defaut,
                    const QString& chemin, int taille_tampon)
{
    const std::optional<QString> texte = texte_du_fichier(chemin);
    std::optional<std::pair<QString, int>> valeur;
    if (texte)
        valeur = chercher(*texte, section, cle);
    return couper(valeur ? valeur->first : defaut, taille_tampon);
}

std::optional<int> ligne_profil(const QString& section, const QString& cle, const QString& chemin)
{
    const std::optional<QString> texte = texte_du_fichier(chemin);
    if (!texte)
        return std::nullopt;
    if (const auto valeur = chercher(*texte, section, cle))
        return valeur->second;
    return std::nullopt;
}

SectionProfil section_profil(const QString& section, const QString& chemin)
{
    SectionProfil s;
    const std::optional<QString> texte = texte_du_fichier(chemin);
    if (!texte)
        return s;
    s.ligne = parcourir_section(*texte, section, [&](QStringView cle, QStringView, int ligne) {
        s.cles.push_back({cle.toString(), ligne});
        return false;
    });
    return s;
}

} // namespace dalmor
