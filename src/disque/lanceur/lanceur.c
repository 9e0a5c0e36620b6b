/* dalmor, at the root of the disc: the file a reader double-clicks, the one
 * autorun.sh and the desktop entry start. It needs nothing beyond the C
 * library, so that it runs at once from a drive and on any desktop. It checks
 * that the system holds the libraries the disc takes from it (and says which
 * are missing, and what to install, in a box and on the terminal), reads what
 * the interface's start needs from the disc in one forward sweep, then becomes
 * the interface, which lies beside it as .dalmor, its own Qt in qt/. */
#define _GNU_SOURCE
#include "bibliotheques.h"
#include "shell/prelecture/prelecture.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

enum { MAX_MANQUANTES = 64 };

static const char titre[] = "CD Zelvo";

/* The first of the desktop's ways to show a message that is on the PATH. */
static char* programme_dans_le_path(const char* nom)
{
    const char* path = getenv("PATH");
    if (!path || !*path)
        path = "/usr/local/bin:/usr/bin:/bin";
    for (const char* d = path; *d;) {
        const char* fin = strchrnul(d, ':');
        char* chemin = NULL;
        if (fin > d && asprintf(&chemin, "%.*s/%s", (int)(fin - d), d, nom) >= 0) {
            if (access(chemin, X_OK) == 0)
                return chemin;
            free(chemin);
        }
        d = *fin ? fin + 1 : fin;
    }
    return NULL;
}

/* Shows `texte` in a box with whatever the desktop offers; with `attendre`,
 * until the reader closes it. Returns whether a box could be shown. */
static int boite(const char* texte, int attendre)
{
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        return 0;
    char* zenity_texte = NULL;
    if (asprintf(&zenity_texte, "--text=%s", texte) < 0)
        zenity_texte = NULL;
    const char* const zenity[] = {"zenity", "--error", "--no-markup", "--title", titre, zenity_texte, NULL};
    const char* const kdialog[] = {"kdialog", "--title", titre, "--error", texte, NULL};
    const char* const xmessage[] = {"xmessage", "-center", "-title", titre, "-buttons", "OK:0", texte, NULL};
    const char* const notify[] = {"notify-send", "-u", "critical", titre, texte, NULL};
    const char* const* const moyens[] = {zenity, kdialog, xmessage, notify};
    int montre = 0;
    for (size_t i = 0; i < sizeof moyens / sizeof moyens[0] && !montre; ++i) {
        if (!moyens[i][5] && i == 0)
            continue;
        char* chemin = programme_dans_le_path(moyens[i][0]);
        if (!chemin)
            continue;
        const pid_t p = fork();
        if (p == 0) {
            /* Without waiting: a box of its own, the interface starts beside it. */
            if (!attendre && fork() != 0)
                _exit(0);
            execv(chemin, (char* const*)moyens[i]);
            _exit(127);
        }
        int etat = 0;
        if (p > 0 && waitpid(p, &etat, 0) == p) {
            /* A box that could not start says so with 126 or 127; one closed
             * by its window's button ends with another status. */
            montre = !attendre || !(WIFEXITED(etat) && (WEXITSTATUS(etat) == 127 || WEXITSTATUS(etat) == 126));
        }
        free(chemin);
    }
    free(zenity_texte);
    return montre;
}

/* The message naming the missing libraries of one class and their packages. */
static char* message(const char* debut, const struct bibliotheque* m, int n, const char* classe, const char* fin)
{
    size_t taille = 0;
    char* texte = NULL;
    FILE* f = open_memstream(&texte, &taille);
    if (!f)
        return NULL;
    fputs(debut, f);
    for (int i = 0; i < n; ++i) {
        if (strcmp(m[i].classe, classe) != 0)
            continue;
        fprintf(f, "\n  - %s", m[i].soname);
        if (m[i].debian[0] && strcmp(m[i].debian, "-") != 0)
            fprintf(f, " : paquet %s (Debian, Ubuntu)", m[i].debian);
        if (m[i].fedora[0] && strcmp(m[i].fedora, "-") != 0)
            fprintf(f, ", %s (Fedora)", m[i].fedora);
    }
    fputs(fin, f);
    fclose(f);
    return texte;
}

static int compter(const struct bibliotheque* m, int n, const char* classe)
{
    int k = 0;
    for (int i = 0; i < n; ++i)
        k += strcmp(m[i].classe, classe) == 0;
    return k;
}

static void dire(const char* texte, int attendre)
{
    fprintf(stderr, "%s\n", texte);
    fflush(stderr);
    boite(texte, attendre);
}

/* Becomes the interface, or says why it cannot. */
static _Noreturn void demarrer(const char* interface, char** argv)
{
    execv(interface, argv);
    const int erreur = errno;
    char* texte = NULL;
    if (asprintf(&texte, "Le CD Zelvo ne peut pas s'ouvrir : %s : %s", interface, strerror(erreur)) >= 0)
        dire(texte, 1);
    free(texte);
    exit(127);
}

int main(int argc, char** argv)
{
    (void)argc;
    /* The disc's root: where this file lies, whatever the current folder. */
    char dossier[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", dossier, sizeof dossier - 1);
    if (n <= 0 || (size_t)n >= sizeof dossier - 1) {
        const char* barre = argv[0] ? strrchr(argv[0], '/') : NULL;
        n = barre ? snprintf(dossier, sizeof dossier, "%.*s", (int)(barre - argv[0]), argv[0])
                  : snprintf(dossier, sizeof dossier, ".");
    } else {
        dossier[n] = 0;
        char* barre = strrchr(dossier, '/');
        if (barre)
            *(barre == dossier ? barre + 1 : barre) = 0;
    }

    char* interface = NULL;
    if (asprintf(&interface, "%s/.dalmor", dossier) < 0)
        return 127;
    /* The interface wholly in memory: it started from this disc a moment ago,
     * so the libraries were there and the start's pages are in; asking again
     * would read the two lists from the disc (the system lets such small
     * pages go first, and a drive then pays a jump for them). */
    if (prelecture_en_memoire(interface))
        demarrer(interface, argv);

    char* chemin = NULL;
    if (asprintf(&chemin, "%s/qt/systeme.lst", dossier) >= 0) {
        const struct recherche r = recherche_du_systeme();
        struct bibliotheque manquantes[MAX_MANQUANTES];
        const int k = bibliotheques_manquantes(&r, chemin, manquantes, MAX_MANQUANTES);
        free(chemin);
        const int sans_interface = compter(manquantes, k, "interface");
        if (sans_interface > 0) {
            char* texte = message("Le CD Zelvo ne peut pas s'ouvrir : il manque à ce système "
                                  "des bibliothèques dont il a besoin :",
                                  manquantes, k, "interface",
                                  "\n\nInstallez ces paquets, puis relancez le disque. Sans l'interface, "
                                  "tout le contenu du disque reste accessible dans le dossier « zelvo ».");
            if (texte)
                dire(texte, 1);
            free(texte);
            free(interface);
            return 1;
        }
        if (compter(manquantes, k, "son") > 0) {
            char* texte = message("Le CD Zelvo s'ouvre sans les sons : il manque à ce système :", manquantes, k,
                                  "son", "\n\nInstallez ces paquets pour les entendre.");
            if (texte)
                dire(texte, 0);
            free(texte);
        }
        for (int i = 0; i < k; ++i)
            if (strcmp(manquantes[i].classe, "greffon") == 0)
                fprintf(stderr, "dalmor: %s est absente (paquet %s sous Debian, %s sous Fedora)\n",
                        manquantes[i].soname, manquantes[i].debian, manquantes[i].fedora);
    }

    if (asprintf(&chemin, "%s/qt/prelecture.lst", dossier) >= 0) {
        prelecture_balayer(chemin);
        free(chemin);
    }

    demarrer(interface, argv);
}
