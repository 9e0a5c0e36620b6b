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
};

// "chemin:ligne: erreur: message", or "chemin: erreur: message" without a line.
QString ligne_constat(const Constat& c);

// "2 erreurs, 1 avertissement".
QString resume(const std::vector<Constat>& constats);

bool a_des_erreurs(const std::vector<Constat>& constats);

// {"dossier": ..., "constats": [{"chemin", "ligne" (null without a line),
// "gravite" ("erreur" or "avertissement"), "message"}], "erreurs": n,
// "avertissements": n}
QByteArray en_json(const QString& dossier, const std::vector<Constat>& constats);

// By file, then by line; findings of one line keep their order.
void trier(std::vector<Constat>& constats);

} // namespace dalmor::atelier
