/*
 * Checks a GIF banner against bounds on file size, picture size, frame count and drawing rate, and
 * rebuilds a copy for the decoders while doing so. examiner_gif walks the blocks after the header
 * and the optional global colour table. It copies extension blocks, rewrites each graphic control
 * delay to its played value, and inserts a default control block before any frame without one. It
 * stops at the first malformed or truncated block; the output is then cut back to the last whole
 * frame and closed with the trailer. examiner_banniere checks the file size before reading, and
 * texte_refus turns the verdict into a French message.
 */
#include "formats/bornes.h"

#include "formats/fichiers.h"

#include <algorithm>

namespace dalmor::bornes {

namespace {

// A graphic control block whose delay gives the shortest played delay:
// no disposal, no transparency, exactly as a frame without one.
constexpr char controle_par_defaut[] = {'\x21', '\xF9', '\x04', '\x00',
                                        static_cast<char>(delai_court_joue_ms / 10), '\x00', '\x00', '\x00'};

// Little-endian 16-bit value at `i`; the caller must make sure `i + 1` is inside the bytes.
int mot(std::string_view o, std::size_t i)
{
    return static_cast<unsigned char>(o[i]) | static_cast<unsigned char>(o[i + 1]) << 8;
}

// The end of the data sub-blocks starting at `i` (past their empty block),
// or nothing when the bytes end first.
std::optional<std::size_t> passer_blocs(std::string_view o, std::size_t i)
{
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the
    // chain: for 03 a b c 00 at `i`, the result is `i + 5`. A length that runs past the end leaves
    // the loop and gives nothing.
    while (i < o.size()) {
        const std::size_t n = static_cast<unsigned char>(o[i]);
        ++i;
        if (n == 0)
            return i;
        i += n;
    }
    return std::nullopt;
}

// Whole units, truncated: 2 097 152 bytes give "2 Mo" and 1536 give "1 ko".
std::string taille_fr(std::int64_t octets)
{
    if (octets >= 1024 * 1024)
        return std::to_string(octets / (1024 * 1024)) + " Mo";
    if (octets >= 1024)
        return std::to_string(octets / 1024) + " ko";
    return std::to_string(octets) + " octets";
}

} // namespace

Examen examiner_gif(std::string_view o)
{
    Examen e;
    e.taille = static_cast<std::int64_t>(o.size());
    if (e.taille > taille_banniere_max) {
        e.refus = Refus::trop_lourd;
        return e;
    }
    if (o.substr(0, 6) != "GIF87a" && o.substr(0, 6) != "GIF89a") {
        e.refus = Refus::pas_un_gif;
        return e;
    }
    // A 6-byte signature plus the 7-byte logical screen descriptor.
    if (o.size() < 13) {
        e.refus = Refus::sans_image;
        return e;
    }
    e.largeur = mot(o, 6);
    e.hauteur = mot(o, 8);
    std::size_t i = 13;
    // Bit 7 of the packed field marks a global table of 3 << (n + 1) bytes; low bits 7 give 768
    // bytes.
    const bool table_globale = static_cast<unsigned char>(o[10]) & 0x80;
    if (table_globale)
        i += 3u << ((static_cast<unsigned char>(o[10]) & 7) + 1);

    // The copy starts with the header and global table, clipped if the file ends inside them.
    std::string sortie(o.substr(0, std::min(i, o.size())));
    // Length of the output up to the end of the last whole frame; extensions or control blocks
    // appended after it are dropped if no frame follows.
    std::size_t sortie_bonne = sortie.size();
    bool controle = false;     // a graphic control block since the last frame
    int joue = delai_court_joue_ms; // the delay of the last one, as played
    int ecrit = 0;                  // and as written
    std::int64_t pixels = 0;   // composed over one loop
    // Running while the count is at most the limit lets one extra frame be counted, so an
    // oversized animation is seen as over the limit.
    while (i < o.size() && e.images <= images_banniere_max) {
        const auto introducteur = static_cast<unsigned char>(o[i]);
        if (introducteur == 0x21 && i + 1 < o.size()) {
            const auto etiquette = static_cast<unsigned char>(o[i + 1]);
            if (etiquette == 0xF9) {
                // Block of 4: packed fields, delay in hundredths, transparent index.
                if (i + 8 > o.size() || o[i + 2] != '\x04')
                    break;
                // Hundredths to milliseconds: written 0 or 1 plays 100 ms, while 5 (50 ms) plays
                // as written.
                ecrit = mot(o, i + 4) * 10;
                joue = delai_joue_ms(ecrit);
                std::string bloc(o.substr(i, 8));
                // The played delay goes back into the block in hundredths, low byte first.
                bloc[4] = static_cast<char>((joue / 10) & 0xFF);
                bloc[5] = static_cast<char>((joue / 10) >> 8);
                // Offset `i + 7` is the block's terminator; any further sub-blocks before the
                // empty one are skipped and copied unchanged.
                const auto fin = passer_blocs(o, i + 7);
                if (!fin)
                    break;
                sortie += bloc;
                sortie.append(o.substr(i + 8, *fin - (i + 8)));
                i = *fin;
                controle = true;
                continue;
            }
            // Any other extension: its label at `i + 1`, then its sub-blocks, copied whole.
            const auto fin = passer_blocs(o, i + 2);
            if (!fin)
                break;
            sortie.append(o.substr(i, *fin - i));
            i = *fin;
            continue;
        }
        // Anything but an image descriptor, or a descriptor cut short, ends the walk.
        if (introducteur != 0x2C || i + 10 > o.size())
            break;
        const int gauche = mot(o, i + 1), haut = mot(o, i + 3);
        const int largeur = mot(o, i + 5), hauteur = mot(o, i + 7);
        const auto paquet = static_cast<unsigned char>(o[i + 9]);
        // A frame with no colour table at all has nothing to draw with
        // (GDI+ under Wine crashes on it).
        if (!table_globale && !(paquet & 0x80))
            break;
        std::size_t j = i + 10;
        if (paquet & 0x80)
            j += 3u << ((paquet & 7) + 1);
        // The LZW data sub-blocks follow; the check guards a local table reaching past the end.
        j += 1; // minimum code size
        const auto fin = j <= o.size() ? passer_blocs(o, j) : std::nullopt;
        if (!fin)
            break;
        // A frame without a control block waits no time: it gets one with
        // the shortest played delay.
        if (!controle) {
            sortie.append(controle_par_defaut, sizeof controle_par_defaut);
            joue = delai_court_joue_ms;
            // The inserted block is counted as written 0, which then sets the shortest written
            // delay.
            ecrit = 0;
        }
        sortie.append(o.substr(i, *fin - i));
        i = *fin;
        controle = false;
        ++e.images;
        // The picture widens to every frame's extent.
        e.largeur = std::max(e.largeur, gauche + largeur);
        e.hauteur = std::max(e.hauteur, haut + hauteur);
        e.duree_ms += joue;
        e.delai_min_ms = e.delai_min_ms < 0 ? ecrit : std::min(e.delai_min_ms, ecrit);
        pixels += static_cast<std::int64_t>(largeur) * hauteur;
        sortie_bonne = sortie.size();
    }
    // Anything appended after the last whole frame is dropped before the trailer.
    sortie.resize(sortie_bonne);
    sortie += '\x3B';

    if (e.images == 0) {
        e.refus = Refus::sans_image;
        return e;
    }
    if (e.images > images_banniere_max) {
        e.refus = Refus::trop_d_images;
        return e;
    }
    const std::int64_t aire = static_cast<std::int64_t>(e.largeur) * e.hauteur;
    if (e.largeur > cote_banniere_max || e.hauteur > cote_banniere_max || aire > pixels_banniere_max) {
        e.refus = Refus::trop_grande;
        return e;
    }
    if (e.images == 1)
        e.delai_min_ms = -1;
    if (e.images > 1) {
        // Each frame is composed over the whole picture, whatever its own size.
        pixels = std::max(pixels, aire * e.images);
        // The floor of 1 ms keeps the division defined.
        e.pixels_par_seconde = pixels * 1000 / std::max<std::int64_t>(e.duree_ms, 1);
        if (e.pixels_par_seconde > pixels_par_seconde_max) {
            e.refus = Refus::trop_rapide;
            return e;
        }
    }
    // The output bytes are kept only for a banner that passes every bound.
    e.octets = std::move(sortie);
    return e;
}

Examen examiner_banniere(std::string_view natif)
{
    Examen e;
    if (!est_fichier(natif)) {
        e.refus = Refus::illisible;
        return e;
    }
    e.taille = taille_fichier(natif);
    if (e.taille > taille_banniere_max) {
        e.refus = Refus::trop_lourd;
        return e;
    }
    const std::optional<std::string> octets = lire_fichier(natif, taille_banniere_max + 1);
    if (!octets) {
        e.refus = Refus::illisible;
        return e;
    }
    // The bytes actually read are checked again, size included.
    return examiner_gif(*octets);
}

std::string texte_refus(const Examen& e)
{
    const std::string vide = " : le bandeau restera vide pendant son tour";
    switch (e.refus) {
    case Refus::aucun:
        return {};
    case Refus::illisible:
        return "fichier illisible" + vide;
    case Refus::trop_lourd:
        return "fichier de " + taille_fr(e.taille) + ", au-delà des " + taille_fr(taille_banniere_max)
               + " qu'une bannière peut peser" + vide;
    case Refus::pas_un_gif:
        return "ce n'est pas une image GIF (le fichier ne commence pas par « GIF87a » ni « GIF89a »)" + vide;
    case Refus::sans_image:
        return "image GIF sans aucune image entière qui ait ses couleurs" + vide;
    case Refus::trop_grande:
        return "image de " + std::to_string(e.largeur) + " x " + std::to_string(e.hauteur) + " pixels, au-delà de "
               + std::to_string(pixels_banniere_max) + " pixels (1024 x 1024) ou de " + std::to_string(cote_banniere_max)
               + " pixels de côté" + vide;
    case Refus::trop_d_images:
        return "animation de plus de " + std::to_string(images_banniere_max) + " images" + vide;
    case Refus::trop_rapide:
        return "animation de " + std::to_string(e.images) + " images de " + std::to_string(e.largeur) + " x "
               + std::to_string(e.hauteur) + " pixels en " + std::to_string(e.duree_ms) + " ms : "
               + std::to_string(e.pixels_par_seconde) + " pixels par seconde, au-delà des "
               + std::to_string(pixels_par_seconde_max) + " que l'interface dessine" + vide;
    }
    // Reached only by a value outside the listed refusals.
    return {};
}

} // namespace dalmor::bornes
