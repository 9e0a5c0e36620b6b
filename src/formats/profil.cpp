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

    bool suivante(QStringView& ligne)
    {
        if (fini_)
            return false;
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

// The value when the key is found in the first section of that name.
// Lines without '=' and comment lines (';') are skipped; the first of two
// equal keys wins.
std::optional<QString> chercher(QStringView texte, QStringView section, QStringView cle)
{
    Lignes lignes(texte);
    QStringView ligne;
    bool dans_section = false;
    while (lignes.suivante(ligne)) {
        const QStringView l = ligne.trimmed();
        if (l.isEmpty() || l.front() == u';')
            continue;
        if (l.front() == u'[') {
            const qsizetype fin = l.indexOf(u']');
            if (fin < 0)
                continue; // not a section header; the current section goes on
            if (dans_section)
                return std::nullopt; // only the first section of that name counts
            dans_section = meme_nom(l.sliced(1, fin - 1).trimmed(), section);
            continue;
        }
        if (!dans_section)
            continue;
        const qsizetype egal = l.indexOf(u'=');
        if (egal < 0)
            continue;
        if (meme_nom(l.first(egal).trimmed(), cle))
            return sans_guillemets(l.sliced(egal + 1).trimmed()).toString();
    }
    return std::nullopt;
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
    std::optional<QString> valeur;
    if (texte)
        valeur = chercher(*texte, section, cle);
    return couper(valeur ? *valeur : defaut, taille_tampon);
}

} // namespace dalmor
