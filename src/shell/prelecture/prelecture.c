/* From a CD drive the dynamic loader pages the libraries in at random, and
 * every jump of the drive's head costs about a tenth of a second; read in the
 * order they lie on the disc, the same bytes come at the drive's full rate and
 * the loader then finds them in memory.
 *
 * The list holds one range a line, "OFFSET LENGTH PATH", in the order the
 * ranges lie on the disc; a relative PATH is taken from the list's own folder.
 * A line may start with "x11" or "wayland": the range is read only when the
 * toolkit will run on that kind of session. A line "--" ends what the first
 * frame needs; the ranges after it (what loads once the window shows: the
 * sound player, the banners' reader) are left to the program, which reads
 * them after its first frame (prelecture_suite), then the rest of every file
 * of the list, so that its code can be copied off the disc from memory.
 *
 * Pages the system already holds are not read again (mincore), so that a
 * second start pays nothing for the sweep. On a file system that forgets a
 * file's pages at every open (a disc image read through a FUSE view without
 * a page cache of its own) nothing is read: the loader's own open would drop
 * it all again. And the first bytes read are timed: a medium that brings
 * them far faster than any drive (a hard disk) is left to the loader. */
#define _GNU_SOURCE
#include "prelecture.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <stdint.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* How long what the first part read stays locked once the program starts,
 * and how often the pages are touched, for those the lock limit leaves out:
 * pages read and left alone may be taken back by the system before the
 * program gets to them, and each would then cost the drive a jump. */
enum { GARDE_MS = 5000, PAS_MS = 100 };
/* Present pages between two absent runs read through rather than skipped. */
enum { ECART_PAGES = 32 };
/* The rate test: after this many bytes, a medium faster than this is no drive
 * worth sweeping (a 52x CD drive brings 7.8 MB/s, a warm FUSE view 20 MB/s and
 * more). */
#define SONDE_OCTETS (2u << 20)
#define RAPIDE_OCTETS_PAR_S 15.0e6
enum { TAMPON = 1 << 20 };
/* The program's own sweep reads in short pieces: the reader's presses wait for
 * no more than one of them (128 KB: 36 ms at 24x) before the drive is theirs. */
enum { MORCEAU = 128 << 10 };
#ifdef __NR_cachestat
#define NR_CACHESTAT __NR_cachestat
#else
#define NR_CACHESTAT 451 /* the same number on every architecture */
#endif

size_t prelecture_a_lire(const unsigned char* residence, size_t pages, size_t ecart, struct prelecture_plage* sortie)
{
    size_t n = 0;
    size_t i = 0;
    while (i < pages) {
        if (residence[i] & 1) {
            ++i;
            continue;
        }
        size_t fin = i;
        while (fin < pages && !(residence[fin] & 1))
            ++fin;
        if (n > 0 && i - (sortie[n - 1].debut + sortie[n - 1].nombre) < ecart) {
            sortie[n - 1].nombre = fin - sortie[n - 1].debut;
        } else {
            sortie[n].debut = i;
            sortie[n].nombre = fin - i;
            ++n;
        }
        i = fin;
    }
    return n;
}

static long long maintenant_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static double maintenant_s(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

struct fichier {
    char* chemin;
    int fd;
    off_t taille;
};

struct entree {
    int fichier;
    int partie;
    off_t debut; /* page-aligned */
    size_t octets;
    unsigned char* vue;
    struct prelecture_plage* plages;
    size_t n_plages;
    int lue; /* read: its pages are in memory, to be kept there */
};

struct balayage {
    size_t page;
    struct fichier* fichiers;
    size_t n_fichiers;
    struct entree* entrees;
    size_t n_entrees;
    char* tampon;
    long long dernier_tour;
    /* the rate test */
    size_t lus;
    double debut_s;
    int abandon;
    /* the program's sweep (or the launcher's): pieces read at a time, and
     * what is called before each */
    int programme;
    size_t morceau;
    void (*ceder)(void*);
    void* donnees;
};

static void* agrandir(void* t, size_t* capacite, size_t n, size_t taille)
{
    if (n < *capacite)
        return t;
    size_t c = *capacite ? *capacite * 2 : 16;
    void* nouveau = realloc(t, c * taille);
    if (nouveau)
        *capacite = c;
    return nouveau;
}

static int ouvrir(struct balayage* b, const char* chemin, size_t* capacite)
{
    for (size_t i = 0; i < b->n_fichiers; ++i)
        if (strcmp(b->fichiers[i].chemin, chemin) == 0)
            return b->fichiers[i].fd < 0 ? -1 : (int)i;
    struct fichier* t = agrandir(b->fichiers, capacite, b->n_fichiers, sizeof *t);
    if (!t)
        return -1;
    b->fichiers = t;
    struct fichier* f = &b->fichiers[b->n_fichiers];
    f->chemin = strdup(chemin);
    f->fd = f->chemin ? open(chemin, O_RDONLY | O_CLOEXEC) : -1;
    f->taille = 0;
    struct stat st;
    if (f->fd >= 0 && fstat(f->fd, &st) == 0)
        f->taille = st.st_size;
    /* The ranges of the list and no more: it holds the pages the start
     * touches, and the system's read-ahead past each range would read what
     * it does not (and, for the program's sweep, keep the drive from the
     * reader's presses longer). */
    if (f->fd >= 0)
        posix_fadvise(f->fd, 0, 0, POSIX_FADV_RANDOM);
    ++b->n_fichiers;
    return f->fd < 0 ? -1 : (int)(b->n_fichiers - 1);
}

/* The kind of session the toolkit will open its window on, as it chooses. */
static const char* session(void)
{
    const char* qpa = getenv("QT_QPA_PLATFORM");
    if (qpa && *qpa)
        return strncmp(qpa, "wayland", 7) == 0 ? "wayland" : "x11";
    const char* type = getenv("XDG_SESSION_TYPE");
    if (type && strcmp(type, "wayland") == 0) {
        const char* bureau = getenv("XDG_CURRENT_DESKTOP");
        const char* bureau2 = getenv("XDG_SESSION_DESKTOP");
        /* Qt of this version stays on X11 under GNOME's Wayland. */
        if ((bureau && strcasestr(bureau, "gnome")) || (bureau2 && strcasestr(bureau2, "gnome")))
            return "x11";
        return "wayland";
    }
    return "x11";
}

/* Whether every page of the range is in memory, asked without mapping it
 * (cachestat, Linux 6.5 and later); 0 when the kernel cannot say. */
static int tout_en_memoire(int fd, off_t debut, size_t octets, size_t page)
{
    struct {
        uint64_t debut, longueur;
    } plage = {(uint64_t)debut, (uint64_t)octets};
    struct {
        uint64_t en_memoire, sales, en_ecriture, evinces, evinces_recemment;
    } etat;
    if (syscall(NR_CACHESTAT, fd, &plage, &etat, 0) != 0)
        return 0;
    return etat.en_memoire >= (octets + page - 1) / page;
}

/* Adds the range [decalage, fin) of file `f` to part `partie`, with the runs
 * of its pages that are not in memory; a range wholly in memory is left out. */
static void ajouter(struct balayage* b, int f, int partie, off_t decalage, off_t fin, size_t* cap_entrees)
{
    const off_t debut = decalage - decalage % (off_t)b->page;
    if (fin > b->fichiers[f].taille)
        fin = b->fichiers[f].taille; /* never past the end: touching there would fault */
    if (fin <= debut)
        return;
    const size_t octets = (size_t)(fin - debut);
    const size_t pages = (octets + b->page - 1) / b->page;
    if (tout_en_memoire(b->fichiers[f].fd, debut, octets, b->page))
        return;
    void* vue = mmap(NULL, octets, PROT_READ, MAP_SHARED, b->fichiers[f].fd, debut);
    if (vue == MAP_FAILED)
        return;
    unsigned char* residence = malloc(pages);
    struct prelecture_plage* plages = malloc(((pages + 1) / 2) * sizeof *plages);
    struct entree* t = agrandir(b->entrees, cap_entrees, b->n_entrees, sizeof *t);
    if (!residence || !plages || !t) {
        free(residence);
        free(plages);
        munmap(vue, octets);
        return;
    }
    b->entrees = t;
    size_t n = 0;
    if (mincore(vue, octets, residence) == 0) {
        n = prelecture_a_lire(residence, pages, ECART_PAGES, plages);
    } else {
        plages[0].debut = 0;
        plages[0].nombre = pages;
        n = 1;
    }
    free(residence);
    b->entrees[b->n_entrees++] = (struct entree){f, partie, debut, octets, vue, plages, n, 0};
}

/* Parses the list and finds, range by range, what is not in memory: the
 * parts up to `derniere` (0 before the "--", 1 after it, 2 the rest of each
 * file). */
static void preparer(struct balayage* b, char* texte, const char* dossier, int derniere)
{
    const char* ici = session();
    size_t cap_fichiers = 0, cap_entrees = 0;
    int partie = 0;
    char* reste = NULL;
    for (char* ligne = strtok_r(texte, "\n", &reste); ligne; ligne = strtok_r(NULL, "\n", &reste)) {
        size_t l = strlen(ligne);
        if (l && ligne[l - 1] == '\r')
            ligne[--l] = 0;
        if (strncmp(ligne, "--", 2) == 0) {
            partie = 1;
            continue;
        }
        if (partie > derniere)
            break;
        char* p = ligne;
        if ((*p >= 'a' && *p <= 'z')) {
            char* espace = strchr(p, ' ');
            if (!espace)
                continue;
            *espace = 0;
            const int pour_nous = strcmp(p, ici) == 0;
            p = espace + 1;
            if (!pour_nous)
                continue;
        }
        long long decalage = 0, longueur = 0;
        int lu = 0;
        if (sscanf(p, "%lld %lld %n", &decalage, &longueur, &lu) < 2 || decalage < 0 || longueur <= 0)
            continue;
        const char* nom = p + lu;
        if (!*nom)
            continue;
        char* chemin = NULL;
        if (nom[0] == '/' ? asprintf(&chemin, "%s", nom) < 0 : asprintf(&chemin, "%s/%s", dossier, nom) < 0)
            continue;
        const int f = ouvrir(b, chemin, &cap_fichiers);
        free(chemin);
        if (f < 0)
            continue;
        ajouter(b, f, partie, (off_t)decalage, (off_t)(decalage + longueur), &cap_entrees);
    }
    /* Then the rest of every file, in the list's order, which is the disc's. */
    if (derniere >= 2)
        for (size_t f = 0; f < b->n_fichiers; ++f)
            if (b->fichiers[f].fd >= 0)
                ajouter(b, (int)f, 2, 0, b->fichiers[f].taille, &cap_entrees);
}

/* Touches every locked page, at most every PAS_MS. */
static void entretenir(struct balayage* b)
{
    const long long t = maintenant_ms();
    if (t - b->dernier_tour < PAS_MS)
        return;
    b->dernier_tour = t;
    for (size_t i = 0; i < b->n_entrees; ++i) {
        const struct entree* e = &b->entrees[i];
        /* Only what was read: touching a page not read yet would read it
         * out of the sweep's order, a jump of the drive's head each time. */
        if (e->partie != 0 || e->n_plages == 0 || !e->lue)
            continue;
        for (size_t k = 0; k < e->octets; k += b->page)
            (void)((const volatile unsigned char*)e->vue)[k];
    }
}

static void lire_plage(struct balayage* b, int fd, off_t decalage, size_t longueur)
{
    while (longueur > 0 && !b->abandon) {
        if (b->ceder)
            b->ceder(b->donnees);
        const size_t n = longueur < b->morceau ? longueur : b->morceau;
        const ssize_t r = pread(fd, b->tampon, n, decalage);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return;
        decalage += r;
        longueur -= (size_t)r;
        b->lus += (size_t)r;
        if (b->lus >= SONDE_OCTETS && b->debut_s > 0) {
            const double duree = maintenant_s() - b->debut_s;
            if (duree > 0 && (double)b->lus / duree > RAPIDE_OCTETS_PAR_S)
                b->abandon = 1;
            b->debut_s = 0; /* tested once */
        }
    }
}

/* Reads the ranges of one part; those of the first are then locked. */
static void lire(struct balayage* b, int partie)
{
    for (size_t i = 0; i < b->n_entrees && !b->abandon; ++i) {
        struct entree* e = &b->entrees[i];
        if (e->partie != partie || e->n_plages == 0)
            continue;
        const int fd = b->fichiers[e->fichier].fd;
        for (size_t k = 0; k < e->n_plages && !b->abandon; ++k) {
            const size_t debut = e->plages[k].debut * b->page;
            size_t longueur = e->plages[k].nombre * b->page;
            if (debut + longueur > e->octets)
                longueur = e->octets - debut;
            lire_plage(b, fd, e->debut + (off_t)debut, longueur);
        }
        e->lue = !b->abandon;
        if (!b->programme) {
            /* The launcher's: kept until the program has them. */
            if (partie == 0 && !b->abandon)
                mlock(e->vue, e->octets); /* beyond the user's limit, touching alone keeps them */
            entretenir(b);
        }
    }
}

/* The mappings stay unless `demapper`: the launcher becomes the program next,
 * which drops them all at once, where unmapping them one by one costs more
 * than the rest of the sweep's checks. */
static void liberer(struct balayage* b, int demapper)
{
    for (size_t i = 0; i < b->n_entrees; ++i) {
        if (demapper)
            munmap(b->entrees[i].vue, b->entrees[i].octets);
        free(b->entrees[i].plages);
    }
    for (size_t i = 0; i < b->n_fichiers; ++i) {
        if (b->fichiers[i].fd >= 0)
            close(b->fichiers[i].fd);
        free(b->fichiers[i].chemin);
    }
    free(b->entrees);
    free(b->fichiers);
    free(b->tampon);
}

static char* lire_fichier(const char* chemin)
{
    const int fd = open(chemin, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return NULL;
    struct stat st;
    char* texte = NULL;
    if (fstat(fd, &st) == 0 && st.st_size >= 0 && st.st_size < (64 << 20)) {
        texte = malloc((size_t)st.st_size + 1);
        size_t n = 0;
        while (texte && n < (size_t)st.st_size) {
            const ssize_t r = read(fd, texte + n, (size_t)st.st_size - n);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            n += (size_t)r;
        }
        if (texte)
            texte[n] = 0;
    }
    close(fd);
    return texte;
}

int prelecture_en_memoire(const char* chemin)
{
    const int fd = open(chemin, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st;
    int present = 0;
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        const size_t octets = (size_t)st.st_size;
        present = tout_en_memoire(fd, 0, octets, page);
        if (!present) {
            /* Without cachestat: map and ask (the mapping is left to the exec). */
            const size_t pages = (octets + page - 1) / page;
            unsigned char* residence = malloc(pages);
            void* vue = mmap(NULL, octets, PROT_READ, MAP_SHARED, fd, 0);
            if (residence && vue != MAP_FAILED && mincore(vue, octets, residence) == 0) {
                present = 1;
                for (size_t i = 0; i < pages && present; ++i)
                    present = residence[i] & 1;
            }
            free(residence);
        }
    }
    close(fd);
    return present;
}

/* Whether this file system keeps a file's pages from one open to the next:
 * the list was just read, so its first page is in memory unless the opening
 * dropped it. Where it does not (a FUSE view without a cache of its own,
 * such as fuseiso), what the sweep read would be dropped again when the
 * loader opens each file: reading ahead cannot help there. */
static int garde_ses_pages(const char* chemin)
{
    const int fd = open(chemin, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    unsigned char present = 1;
    void* vue = mmap(NULL, page, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (vue == MAP_FAILED)
        return 1;
    if (mincore(vue, page, &present) != 0)
        present = 1;
    munmap(vue, page);
    return present & 1;
}

/* The list's text and folder, or NULL when there is nothing to gain from it. */
static char* ouvrir_liste(const char* liste, char** dossier)
{
    char* texte = lire_fichier(liste);
    if (!texte)
        return NULL;
    if (!garde_ses_pages(liste)) {
        free(texte);
        return NULL;
    }
    const char* barre = strrchr(liste, '/');
    *dossier = barre ? strndup(liste, (size_t)(barre - liste)) : strdup(".");
    if (!*dossier) {
        free(texte);
        return NULL;
    }
    return texte;
}

void prelecture_balayer(const char* liste)
{
    char* dossier = NULL;
    char* texte = ouvrir_liste(liste, &dossier);
    if (!texte)
        return;
    struct balayage b = {0};
    b.page = (size_t)sysconf(_SC_PAGESIZE);
    b.morceau = TAMPON;
    preparer(&b, texte, dossier, 0);
    free(dossier);
    free(texte);

    size_t a_lire = 0;
    for (size_t i = 0; i < b.n_entrees; ++i)
        a_lire += b.entrees[i].n_plages;
    int tube[2];
    if (a_lire == 0 || pipe2(tube, O_CLOEXEC) != 0) {
        liberer(&b, 0);
        return;
    }
    /* In a grandchild, so that the program never has a child of ours to reap. */
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (fork() == 0) {
            close(tube[0]);
            b.tampon = malloc(TAMPON);
            if (b.tampon) {
                b.debut_s = maintenant_s();
                lire(&b, 0);
            }
            /* The first part is in: the program may start. */
            close(tube[1]);
            if (b.tampon && !b.abandon) {
                const long long fin_garde = maintenant_ms() + GARDE_MS;
                for (long long t = maintenant_ms(); t < fin_garde; t = maintenant_ms()) {
                    entretenir(&b);
                    const long long reste = fin_garde - t;
                    usleep((useconds_t)((reste < PAS_MS ? reste : PAS_MS) * 1000));
                }
            }
            _exit(0);
        }
        _exit(0);
    }
    close(tube[1]);
    if (enfant > 0) {
        while (waitpid(enfant, NULL, 0) < 0 && errno == EINTR) {
        }
        /* Until the first part is read: the reader closes its end, or ends. */
        char c;
        while (read(tube[0], &c, 1) < 0 && errno == EINTR) {
        }
    }
    close(tube[0]);
    liberer(&b, 0);
}

void prelecture_suite(const char* liste, int partie, void (*ceder)(void*), void* donnees)
{
    char* dossier = NULL;
    char* texte = ouvrir_liste(liste, &dossier);
    if (!texte)
        return;
    struct balayage b = {0};
    b.page = (size_t)sysconf(_SC_PAGESIZE);
    b.programme = 1;
    b.morceau = MORCEAU;
    b.ceder = ceder;
    b.donnees = donnees;
    preparer(&b, texte, dossier, partie < 2 ? 1 : 2);
    free(dossier);
    free(texte);
    b.tampon = malloc(MORCEAU);
    if (b.tampon) {
        /* What is in memory was left out: the first part is there when the
         * launcher read it, the second once the first call ran. */
        for (int p = 0; p <= partie; ++p)
            lire(&b, p);
    }
    liberer(&b, 1);
}
