/* The loader's search, by hand rather than by dlopen: loading each library
 * would run its constructors and pull its own needs, tens of milliseconds at
 * every start, where reading the loader's cache and a few file headers costs
 * well under one. */
#define _GNU_SOURCE
#include "bibliotheques.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct recherche recherche_du_systeme(void)
{
    struct recherche r = {
        getenv("LD_LIBRARY_PATH"),
        "/etc/ld.so.cache",
        /* glibc's trusted folders, Debian's and Fedora's */
        "/lib/x86_64-linux-gnu:/usr/lib/x86_64-linux-gnu:/lib64:/usr/lib64:/lib:/usr/lib",
    };
    return r;
}

/* The first bytes of an ELF header that say what it runs on: class, byte
 * order, and the machine (e_machine, at 18). */
static int entete(int fd, unsigned char sortie[20])
{
    ssize_t r;
    do
        r = pread(fd, sortie, 20, 0);
    while (r < 0 && errno == EINTR);
    return r == 20 && memcmp(sortie, "\177ELF", 4) == 0;
}

static int chargeable(const char* chemin)
{
    static unsigned char nous[20];
    static int connu = -1;
    if (connu < 0) {
        const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        connu = fd >= 0 && entete(fd, nous);
        if (fd >= 0)
            close(fd);
    }
    const int fd = open(chemin, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char e[20];
    const int elf = entete(fd, e);
    close(fd);
    if (!elf)
        return 0;
    /* Unknown self: any ELF object will do. */
    return !connu || (e[4] == nous[4] && e[5] == nous[5] && e[18] == nous[18] && e[19] == nous[19]);
}

static int dans_les_dossiers(const char* dossiers, const char* soname)
{
    if (!dossiers)
        return 0;
    const char* d = dossiers;
    while (*d) {
        const char* fin = strchrnul(d, ':');
        char* chemin = NULL;
        /* An empty entry is the current folder, for the loader too. */
        if (fin == d ? asprintf(&chemin, "./%s", soname) >= 0
                     : asprintf(&chemin, "%.*s/%s", (int)(fin - d), d, soname) >= 0) {
            const int ok = chargeable(chemin);
            free(chemin);
            if (ok)
                return 1;
        }
        d = *fin ? fin + 1 : fin;
    }
    return 0;
}

/* The loader's cache: glibc's format ("glibc-ld.so.cache1.1"), alone or after
 * the old one ("ld.so-1.7.0"). Each entry names a library (key) and its path
 * (value), as offsets from the start of the new format's header. */
static int dans_le_cache(const char* cache, const char* soname)
{
    /* Mapped once and kept: unmapping costs more than all the rest here,
     * and the launcher soon becomes the interface, which drops it anyway. */
    static const char* ouvert;
    static const unsigned char* c;
    static size_t taille;
    if (!ouvert || strcmp(ouvert, cache) != 0) {
        if (c)
            munmap((void*)c, taille);
        ouvert = cache;
        c = NULL;
        const int fd = open(cache, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_size >= 48) {
            taille = (size_t)st.st_size;
            void* m = mmap(NULL, taille, PROT_READ, MAP_PRIVATE, fd, 0);
            c = m == MAP_FAILED ? NULL : m;
        }
        close(fd);
    }
    if (!c)
        return 0;
    int trouve = 0;
    size_t nouveau = 0;
    if (memcmp(c, "ld.so-1.7.0", 11) == 0) {
        uint32_t n;
        memcpy(&n, c + 12, 4);
        nouveau = 16 + (size_t)n * 12;
        nouveau = (nouveau + 7) & ~(size_t)7;
    }
    if (nouveau + 48 <= taille && memcmp(c + nouveau, "glibc-ld.so.cache1.1", 20) == 0) {
        uint32_t n;
        memcpy(&n, c + nouveau + 20, 4);
        const unsigned char* debut = c + nouveau;
        const size_t reste = taille - nouveau;
        for (uint32_t i = 0; i < n && !trouve; ++i) {
            const size_t e = 48 + (size_t)i * 24;
            if (e + 24 > reste)
                break;
            uint32_t cle, valeur;
            memcpy(&cle, debut + e + 4, 4);
            memcpy(&valeur, debut + e + 8, 4);
            if (cle >= reste || valeur >= reste)
                continue;
            const char* nom = (const char*)debut + cle;
            const char* chemin = (const char*)debut + valeur;
            if (!memchr(nom, 0, reste - cle) || !memchr(chemin, 0, reste - valeur))
                continue;
            /* Several entries may share a name (other architectures): the
             * first of ours counts. */
            if (strcmp(nom, soname) == 0 && chargeable(chemin))
                trouve = 1;
        }
    }
    return trouve;
}

int bibliotheque_presente(const struct recherche* r, const char* soname)
{
    return dans_les_dossiers(r->chemins_utilisateur, soname) || (r->cache && dans_le_cache(r->cache, soname))
           || dans_les_dossiers(r->dossiers_par_defaut, soname);
}

int bibliotheques_manquantes(const struct recherche* r, const char* chemin, struct bibliotheque* manquantes,
                             size_t place)
{
    FILE* f = fopen(chemin, "re");
    if (!f)
        return -1;
    int n = 0;
    char ligne[1024];
    while (fgets(ligne, sizeof ligne, f)) {
        struct bibliotheque b = {0};
        if (ligne[0] == '#'
            || sscanf(ligne, "%127s %15s %127s %127s", b.soname, b.classe, b.debian, b.fedora) < 2)
            continue;
        if (bibliotheque_presente(r, b.soname))
            continue;
        if ((size_t)n < place)
            manquantes[n] = b;
        ++n;
    }
    fclose(f);
    return (size_t)n < place ? n : (int)place;
}
