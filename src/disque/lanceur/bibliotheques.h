/* Whether this system holds the libraries the disc takes from it, found the
 * way the dynamic loader finds them, without loading any. */
#ifndef DALMOR_BIBLIOTHEQUES_H
#define DALMOR_BIBLIOTHEQUES_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#ifdef __cplusplus
}
#endif

#endif

/* Where the loader looks: LD_LIBRARY_PATH's folders (may be NULL), its cache
 * file, then its default folders (':'-separated). */
struct recherche {
    const char* chemins_utilisateur;
    const char* cache;
    const char* dossiers_par_defaut;
};

/* The loader's own places on this system. */
struct recherche recherche_du_systeme(void);

/* True when `soname` resolves to a loadable object of this machine (an ELF
 * file of the launcher's own class and machine): a missing file, an empty one
 * or one of another architecture does not count. */
int bibliotheque_presente(const struct recherche* r, const char* soname);

/* One library the disc relies on, from its list ("SONAME CLASS DEBIAN FEDORA"
 * a line): CLASS says what fails without it: "interface" (nothing starts),
 * "son" (the sounds) or "greffon" (a plugin the session may not need). */
struct bibliotheque {
    char soname[128];
    char classe[16];
    char debian[128];
    char fedora[128];
};

/* Reads the list at `chemin` and keeps in `manquantes` (room for `place`) those
 * that do not resolve. Returns how many are missing, or -1 when the list
 * cannot be read (then nothing is checked). */
int bibliotheques_manquantes(const struct recherche* r, const char* chemin, struct bibliotheque* manquantes,
                             size_t place);

#ifdef __cplusplus
}
#endif

#endif
