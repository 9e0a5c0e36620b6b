#pragma once
// What the checker finds in a media tree, and the two ways it prints it: one
// line per finding for a person, JSON for the magazine's own scripts.

#include <QByteArray>
#include <QString>

#include <vector>

namespace dalmor::atelier {

enum class Gravite { Erreur, Avertissement };

struct Constat {
    QString chemin;  // relative to the media root, '/' separators
    int ligne = 0;   // 1-based; 0 when the finding is about the whole file
    Gravite gravite = Gravite::Erreur;
    QString message; // French, says what the reader will see
    QString code;    // the kind of finding, stable for scripts ("cible-absente")
};

// A target the interface opens, and the systems it opens on.
struct CibleLue {
    QString chemin;   // the file that names it (a catalogue), as in a finding
    int ligne = 0;
    QString cible;    // as written
    QString systemes; // "Linux et Windows", "Linux seulement", "Windows seulement"
};

// What the checker read: what the summary line counts.
struct Lu {
    int rubriques = 0;  // catalogues found
    int fiches = 0;     // entries of the lists
    int bannieres = 0;  // banners the strip shows
    int sons = 0;       // sounds found
    std::vector<CibleLue> cibles; // the records' targets and the explorer's installer
};

// "chemin:ligne: erreur: message", or "chemin: erreur: message" without a line.
QString ligne_constat(const Constat& c);

// "2 erreurs, 1 avertissement".
QString resume(const std::vector<Constat>& constats);
// "7 rubriques, 57 fiches, 4 bannières, 4 sons".
QString bilan(const Lu& lu);
// "47 cibles, 2 sur un seul système".
QString bilan_systemes(const Lu& lu);

bool a_des_erreurs(const std::vector<Constat>& constats);
bool a_des_avertissements(const std::vector<Constat>& constats);

// {"dossier": ..., "constats": [{"chemin", "ligne" (null without a line),
// "gravite" ("erreur" or "avertissement"), "code", "message"}], "erreurs": n,
// "avertissements": n, "lu": {"rubriques", "fiches", "bannieres", "sons"}}
QByteArray en_json(const QString& dossier, const std::vector<Constat>& constats, const Lu& lu = {});
// What the command prints on standard output when it cannot check at all:
// {"dossier": ..., "erreur": {"code": ..., "message": ...}}.
QByteArray erreur_json(const QString& dossier, const QString& code, const QString& message);

// By file, then by line; findings of one line keep their order.
void trier(std::vector<Constat>& constats);

} // namespace dalmor::atelier
