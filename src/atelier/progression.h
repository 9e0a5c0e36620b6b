#pragma once
// Progress of a long run on standard error: on a terminal, one line that
// keeps being rewritten; elsewhere (a log), a line now and then.

#include "atelier/verifier.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace dalmor::atelier {

class Progression {
public:
    explicit Progression(FILE* f);
    // A step: rewritten in place on a terminal, at most ten times a second;
    // written as a line elsewhere, at most every ten seconds.
    void etape(const QString& texte);
    // A line that stays.
    void ligne(const QString& texte);
    // Takes the step line off a terminal.
    void effacer();
    // The checker's step callback: "<prefixe> : <rubrique>, fiche i sur n".
    Etape etape_fiches(const QString& prefixe);

private:
    void ecrire(const QString& t);
    FILE* f_;
    bool terminal_;
    bool ligne_ouverte_ = false;
    QElapsedTimer depuis_;
    qint64 derniere_ = -1;
};

} // namespace dalmor::atelier
