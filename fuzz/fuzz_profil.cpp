// libFuzzer target: the profile reader. The input is the bytes of an
// interface.ini; the interface's own lookups run on it, then one whose section
// and key come from the input itself.

#include "commun.h"

#include "formats/profil.h"
#include "formats/texte.h"

#include <algorithm>
#include <cstdint>

using namespace dalmor;

namespace {

struct Lecture {
    const char* section;
    const char* cle;
    const char* defaut;
    int tampon;
};

// The lookups the interface makes (UTF-8 here; the reader compares text).
constexpr Lecture lectures[] = {
    {"Numéro en cours", "numero", "", tampon_profil},
    {"cyclage en secondes", "duree", "", tampon_profil},
    {"Auteurs", "Copyright", "", 0},
    {"URL des bannières", "1", "fault", tampon_profil},
    {"URL des bannières", "20", "fault", tampon_profil},
};

// What every read must give, whatever the file holds.
void verifier(const QString& section, const QString& cle, const QString& defaut,
              const QString& chemin, int tampon)
{
    const QString entier = lire_profil(section, cle, defaut, chemin, 0);
    const QString coupe = lire_profil(section, cle, defaut, chemin, tampon);
    DALMOR_FUZZ_VERIFIER(!entier.contains(QChar(0)) || defaut.contains(QChar(0)));
    if (tampon <= 0) {
        DALMOR_FUZZ_VERIFIER(coupe == entier);
        return;
    }
    // The cut value is the whole one's start, at most tampon - 1 characters,
    // one fewer only to keep a surrogate pair whole.
    DALMOR_FUZZ_VERIFIER(coupe.size() <= tampon - 1);
    DALMOR_FUZZ_VERIFIER(entier.startsWith(coupe));
    const qsizetype attendu = std::min<qsizetype>(entier.size(), tampon - 1);
    DALMOR_FUZZ_VERIFIER(coupe.size() == attendu
                         || (coupe.size() == attendu - 1 && entier.at(attendu - 1).isHighSurrogate()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::taire_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const char* octets = reinterpret_cast<const char*>(donnees);
    static const QString chemin = fuzz::dossier_temporaire() + QStringLiteral("/interface.ini");
    // The same file through a backslash path in another letter case.
    static const QString chemin_cd = fuzz::dossier_temporaire() + QStringLiteral("\\INTERFACE.Ini");
    fuzz::ecrire(chemin, octets, taille);

    for (const Lecture& l : lectures)
        verifier(QString::fromUtf8(l.section), QString::fromUtf8(l.cle), QString::fromUtf8(l.defaut),
                 chemin, l.tampon);
    const QString numero = lire_profil(QStringLiteral("Numéro en cours"), QStringLiteral("numero"),
                                       QString(), chemin);
    DALMOR_FUZZ_VERIFIER(lire_profil(QStringLiteral("numéro EN COURS"), QStringLiteral("NUMERO"),
                                     QString(), chemin_cd)
                         == numero);

    // A section and a key from the first bytes: byte 0 gives their lengths,
    // then come their Windows-1252 bytes and a buffer size.
    if (taille >= 1) {
        const size_t ls = donnees[0] & 0x0F, lc = donnees[0] >> 4;
        if (1 + ls + lc < taille) {
            const QString section = depuis_cp1252(QByteArrayView(octets + 1, qsizetype(ls)));
            const QString cle = depuis_cp1252(QByteArrayView(octets + 1 + ls, qsizetype(lc)));
            const int tampon = donnees[1 + ls + lc] % 64;
            verifier(section, cle, QStringLiteral("fault"), chemin, tampon);
        }
    }
    return 0;
}
