#pragma once
// A tiny media tree for the machine's tests: two entries in every category,
// a program ("Programme N", run) and a document ("Second N", open).

#include "platform/testing/arbre_temporaire.h"

#include <string>

namespace dalmor::test {

inline void ecrire_catalogues_machine(ArbreTemporaire& arbre)
{
    for (int n = 0; n <= 6; ++n)
    {
        const std::string k = std::to_string(n);
        arbre.ecrire("zelvo/interface/txt/text_0" + k + ".txt",
                     cp1252("@Programme " + k + "\r\nAuteur\r\nS!F100!E!F\r\n"
                            "X:\\prog\\p" + k + ".exe\r\nDescriptif\r\n"
                            "@Second " + k + "\r\nAutre\r\nF!!O!F\r\nX:\\doc\\d" + k + ".txt\r\nTexte\r\n"));
    }
}

} // namespace dalmor::test
