// Reads, in one forward sweep, the parts of the files that the interface needs
// before its first frame, then becomes the interface. From a CD drive the
// dynamic loader pages the libraries in at random, and every jump of the
// drive's head costs about a tenth of a second; read in the order they lie on
// the disc, the same bytes come at the drive's full rate and the loader then
// finds them in memory.
//
//   prelecture LISTE PROGRAMME [ARG...]
//
// LISTE holds one range a line, "OFFSET LENGTH PATH", in the order the ranges
// lie on the disc; a relative PATH is taken from the list's own folder. A line
// "--" ends what the first frame needs; the ranges after it (what loads beside
// the start: the sound player, the banners' reader) are read by a process of
// their own while PROGRAMME starts, which by then needs nothing more from the
// drive. The reading is only an aid: a list or a file that cannot be read is
// passed over, and PROGRAMME starts all the same.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Ouvert {
    std::string chemin;
    int fd = -1;
};

std::string dossier_de(const char* chemin)
{
    const char* barre = std::strrchr(chemin, '/');
    return barre ? std::string(chemin, size_t(barre - chemin)) : std::string(".");
}

int ouvrir(std::vector<Ouvert>& ouverts, const std::string& chemin)
{
    for (const Ouvert& o : ouverts)
        if (o.chemin == chemin)
            return o.fd;
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    ouverts.push_back({chemin, fd});
    return fd;
}

// Reads the ranges of `f` up to a "--" line or the end; true at a "--".
bool prelire(FILE* f, const std::string& dossier)
{
    std::vector<Ouvert> ouverts;
    std::vector<char> tampon(1 << 20);
    char ligne[4096];
    bool suite = false;
    while (std::fgets(ligne, sizeof ligne, f)) {
        if (std::strncmp(ligne, "--", 2) == 0) {
            suite = true;
            break;
        }
        long long decalage = 0, longueur = 0;
        int lu = 0;
        if (std::sscanf(ligne, "%lld %lld %n", &decalage, &longueur, &lu) < 2 || decalage < 0 || longueur <= 0)
            continue;
        std::string nom(ligne + lu);
        while (!nom.empty() && (nom.back() == '\n' || nom.back() == '\r'))
            nom.pop_back();
        if (nom.empty())
            continue;
        const int fd = ouvrir(ouverts, nom.front() == '/' ? nom : dossier + '/' + nom);
        if (fd < 0)
            continue;
        while (longueur > 0) {
            const size_t n = longueur < static_cast<long long>(tampon.size()) ? size_t(longueur) : tampon.size();
            const ssize_t r = pread(fd, tampon.data(), n, off_t(decalage));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            decalage += r;
            longueur -= r;
        }
    }
    for (const Ouvert& o : ouverts)
        if (o.fd >= 0)
            close(o.fd);
    return suite;
}

void prelire_liste(const char* liste)
{
    FILE* f = std::fopen(liste, "re");
    if (!f)
        return;
    if (prelire(f, dossier_de(liste))) {
        // The rest by a grandchild, so that the program never has a child of
        // ours to reap.
        const pid_t enfant = fork();
        if (enfant == 0) {
            if (fork() == 0) {
                prelire(f, dossier_de(liste));
                _exit(0);
            }
            _exit(0);
        }
        if (enfant > 0)
            while (waitpid(enfant, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
    std::fclose(f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LISTE PROGRAMME [ARG...]\n", argv[0]);
        return 2;
    }
    prelire_liste(argv[1]);
    execv(argv[2], argv + 2);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", argv[0], argv[2], std::strerror(errno));
    return 127;
}
