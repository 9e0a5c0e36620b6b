/* The pre-read sweep of the disc: reads, in one forward pass, the parts of
 * the files that the interface needs before its first frame, skipping what
 * the system already holds in memory. Plain C, so that the launcher that runs
 * it needs no library beyond the C library and starts at once. */
#ifndef DALMOR_PRELECTURE_H
#define DALMOR_PRELECTURE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A run of pages [debut, debut + nombre). */
struct prelecture_plage {
    size_t debut;
    size_t nombre;
};

/* The runs of pages to read, given which are in memory (`residence[i] & 1`,
 * as mincore() reports them) over `pages` pages: the runs of absent pages, two
 * runs with fewer than `ecart` present pages between them read as one (the
 * drive reads through such a gap anyway, and one read costs fewer calls).
 * `sortie` holds room for (pages + 1) / 2 runs. Returns the number of runs. */
size_t prelecture_a_lire(const unsigned char* residence, size_t pages, size_t ecart,
                         struct prelecture_plage* sortie);

/* Reads the list LISTE ("OFFSET LENGTH PATH" a line, paths relative to the
 * list's folder, a "--" line between what the first frame needs and what
 * loads once the window shows) and returns once what the first frame needs
 * is in memory, or once it is clear that reading ahead cannot help:
 * everything already in memory, or a medium that delivers far faster than a
 * drive (a disc read through a cache, a hard disk). A process of its own
 * keeps those pages in memory a few seconds while the caller goes on; what
 * follows the "--" is left to the program (prelecture_suite). Never fails: a
 * list or a file that cannot be read is passed over. Meant to be followed by
 * an exec: the mappings it made to ask what is in memory are left to it. */
void prelecture_balayer(const char* liste);

/* The rest, for the program once its window shows, on a thread of its own,
 * where not in memory, in the list's order and in short pieces: with
 * `partie` 1, the first part (when the program was started without the
 * launcher) and the part after the "--"; with 2, the rest of every file of
 * the list. `ceder(donnees)` is called before each piece, and may wait while
 * the program's own reads should go first. Never fails, as
 * prelecture_balayer. */
void prelecture_suite(const char* liste, int partie, void (*ceder)(void*), void* donnees);

/* Whether every page of the file at `chemin` is in memory: the kernel is asked
 * without reading anything. */
int prelecture_en_memoire(const char* chemin);

#ifdef __cplusplus
}
#endif

#endif
