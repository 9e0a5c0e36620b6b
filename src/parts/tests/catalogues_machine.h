#pragma once
// A tiny media tree for the machine's tests: two entries in every category,
// a program ("Programme N", run) and a document ("Second N", open).

#include "platform/testing/arbre_temporaire.h"

namespace dalmor::test {

inline void ecrire_catalogues_machine(ArbreTemporaire& arbre)
{
    for (int n = 0; n <= 6; ++n)
        arbre.ecrire(QStringLiteral("zelvo/interface/txt/text_0%1.txt").arg(n),
                     cp1252(QStringLiteral("@Programme %1\r\nAuteur\r\nS!F100!E!F\r\n"
                                           "X:\\prog\\p%1.exe\r\nDescriptif\r\n"
                                           "@Second %1\r\nAutre\r\nF!!O!F\r\nX:\\doc\\d%1.txt\r\nTexte\r\n")
                                .arg(n)));
}

} // namespace dalmor::test
