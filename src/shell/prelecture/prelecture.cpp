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
// drive. The reading is done by a process of our own, which keeps what it
// read locked in memory (or, past the user's lock limit, in use) until a few
// seconds into the program's start: pages read and left alone may be taken
// back by the system before the program gets to them, and each would then
// cost the drive a jump. The reading is only an aid: a list or a file that
// cannot be read is passed over, and PROGRAMME starts all the same.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long what the first part read stays locked once the program starts,
// and how often the pages are touched, for those the lock limit leaves out.
constexpr long long garde_ms = 5000;
constexpr long long pas_ms = 100;

long long maintenant_ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string dossier_de(const char* chemin)
{
    const char* barre = std::strrchr(chemin, '/');
    return barre ? std::string(chemin, size_t(barre - chemin)) : std::string(".");
}

class Lecture {
public:
    explicit Lecture(std::string dossier) : dossier_(std::move(dossier)), page_(sysconf(_SC_PAGESIZE)) {}

    // Reads the ranges of `lignes` from `*ligne` up to a "--" line or the end,
    // leaving `*ligne` after it; true at a "--". With `garder`, each range is
    // then mapped, locked and kept in use.
    bool lire(const std::vector<std::string>& lignes, size_t* ligne, bool garder)
    {
        for (; *ligne < lignes.size(); ++*ligne) {
            const char* l = lignes[*ligne].c_str();
            if (std::strncmp(l, "--", 2) == 0) {
                ++*ligne;
                return true;
            }
            long long decalage = 0, longueur = 0;
            int lu = 0;
            if (std::sscanf(l, "%lld %lld %n", &decalage, &longueur, &lu) < 2 || decalage < 0 || longueur <= 0)
                continue;
            std::string nom(l + lu);
            while (!nom.empty() && (nom.back() == '\n' || nom.back() == '\r'))
                nom.pop_back();
            if (nom.empty())
                continue;
            const int fd = ouvrir(nom.front() == '/' ? nom : dossier_ + '/' + nom);
            if (fd < 0)
                continue;
            lire_plage(fd, decalage, longueur);
            if (garder)
                retenir(fd, decalage, longueur);
            entretenir();
        }
        return false;
    }

    // Keeps the pages in use until `jusqu_a` (monotonic milliseconds).
    void attendre(long long jusqu_a)
    {
        for (long long t = maintenant_ms(); t < jusqu_a; t = maintenant_ms()) {
            entretenir();
            usleep(useconds_t(std::min(pas_ms, jusqu_a - t) * 1000));
        }
    }

    // Touches every retained page, at most every pas_ms.
    void entretenir()
    {
        const long long t = maintenant_ms();
        if (t - dernier_tour_ < pas_ms)
            return;
        dernier_tour_ = t;
        for (const Vue& v : vues_)
            for (size_t i = 0; i < v.octets; i += size_t(page_))
                (void)v.debut[i];
    }

private:
    struct Ouvert {
        std::string chemin;
        int fd;
    };
    struct Vue {
        const volatile char* debut;
        size_t octets;
    };

    int ouvrir(const std::string& chemin)
    {
        for (const Ouvert& o : ouverts_)
            if (o.chemin == chemin)
                return o.fd;
        const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        ouverts_.push_back({chemin, fd});
        return fd;
    }

    void lire_plage(int fd, long long decalage, long long longueur)
    {
        while (longueur > 0) {
            const size_t n = longueur < static_cast<long long>(tampon_.size()) ? size_t(longueur) : tampon_.size();
            const ssize_t r = pread(fd, tampon_.data(), n, off_t(decalage));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            decalage += r;
            longueur -= r;
        }
    }

    void retenir(int fd, long long decalage, long long longueur)
    {
        struct stat st {};
        if (fstat(fd, &st) != 0)
            return;
        const long long debut = decalage - decalage % page_;
        // Never past the end of the file: touching there would fault.
        const long long fin = std::min(decalage + longueur, static_cast<long long>(st.st_size));
        if (fin <= debut)
            return;
        void* m = mmap(nullptr, size_t(fin - debut), PROT_READ, MAP_SHARED, fd, off_t(debut));
        if (m == MAP_FAILED)
            return;
        mlock(m, size_t(fin - debut)); // beyond the user's limit, touching alone keeps them
        vues_.push_back({static_cast<const volatile char*>(m), size_t(fin - debut)});
    }

    std::string dossier_;
    long page_;
    std::vector<Ouvert> ouverts_;
    std::vector<Vue> vues_;
    std::vector<char> tampon_ = std::vector<char>(1 << 20);
    long long dernier_tour_ = 0;
};

// Reads the list in a grandchild (so that the program never has a child of
// ours to reap) and returns once it has read the first part, or has ended.
void prelire_liste(const char* liste)
{
    FILE* f = std::fopen(liste, "re");
    if (!f)
        return;
    std::vector<std::string> lignes;
    char tampon[4096];
    while (std::fgets(tampon, sizeof tampon, f))
        lignes.emplace_back(tampon);
    std::fclose(f);

    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0)
        return;
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (fork() == 0) {
            close(tube[0]);
            Lecture lecture(dossier_de(liste));
            size_t ligne = 0;
            const bool suite = lecture.lire(lignes, &ligne, true);
            // The first part is in: the program may start.
            close(tube[1]);
            const long long fin_garde = maintenant_ms() + garde_ms;
            if (suite)
                lecture.lire(lignes, &ligne, false);
            lecture.attendre(fin_garde);
            _exit(0);
        }
        _exit(0);
    }
    close(tube[1]);
    if (enfant > 0) {
        while (waitpid(enfant, nullptr, 0) < 0 && errno == EINTR) {
        }
        // Until the first part is read: the reader closes its end, or ends.
        char c;
        while (read(tube[0], &c, 1) < 0 && errno == EINTR) {
        }
    }
    close(tube[0]);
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
