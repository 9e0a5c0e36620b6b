// Times two programs against each other as whole processes, in turn
// (A B B A, so that a drift of the machine's speed weighs on both alike), and
// prints for each figure the median of A, of B and of the ratios A/B taken
// pair by pair.
//
//   dalmor_mesure_lancement [-n PAIRS] [-w WARMUP] [-v] -- A [ARG...] -- B [ARG...]
//
// Figures: wall time to exit, wall time to the first frame (when the program
// prints "premiere_image_ns <CLOCK_MONOTONIC ns>" on its standard output),
// CPU time (user + system) and peak resident memory, from the kernel's
// accounting of the ended child. -v prints every run.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Mesure {
    double sortie_ms = 0;                   // launch to exit
    std::optional<double> image_ms;         // launch to first frame
    double cpu_ms = 0;                      // user + system
    double rss_mo = 0;                      // peak resident size
    int statut = 0;
};

long long maintenant_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

Mesure lancer(const std::vector<char*>& commande)
{
    int tube[2];
    if (pipe(tube) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long t0 = maintenant_ns();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        dup2(tube[1], STDOUT_FILENO);
        close(tube[0]);
        close(tube[1]);
        execvp(commande[0], commande.data());
        std::fprintf(stderr, "cannot start %s: %s\n", commande[0], std::strerror(errno));
        _exit(127);
    }
    close(tube[1]);
    std::string sortie;
    char tampon[4096];
    for (;;) {
        const ssize_t n = read(tube[0], tampon, sizeof tampon);
        if (n > 0)
            sortie.append(tampon, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(tube[0]);
    int statut = 0;
    rusage r{};
    while (wait4(pid, &statut, 0, &r) < 0 && errno == EINTR) {
    }
    const long long t1 = maintenant_ns();

    Mesure m;
    m.sortie_ms = double(t1 - t0) / 1e6;
    m.cpu_ms = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3
               + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    m.rss_mo = double(r.ru_maxrss) / 1024.0;
    m.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    const char* cle = "premiere_image_ns ";
    if (const size_t i = sortie.find(cle); i != std::string::npos)
        m.image_ms = double(std::atoll(sortie.c_str() + i + std::strlen(cle)) - t0) / 1e6;
    return m;
}

double mediane(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figure {
    const char* nom;
    const char* unite;
    std::optional<double> (*de)(const Mesure&);
};

const Figure figures[] = {
    {"first_frame", "ms", [](const Mesure& m) { return m.image_ms; }},
    {"exit", "ms", [](const Mesure& m) { return std::optional<double>(m.sortie_ms); }},
    {"cpu", "ms", [](const Mesure& m) { return std::optional<double>(m.cpu_ms); }},
    {"peak_rss", "MB", [](const Mesure& m) { return std::optional<double>(m.rss_mo); }},
};

[[noreturn]] void usage(const char* nom)
{
    std::fprintf(stderr, "usage: %s [-n PAIRS] [-w WARMUP] [-v] -- A [ARG...] -- B [ARG...]\n", nom);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    int paires = 10;
    int echauffement = 1;
    bool bavard = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            paires = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "-w") == 0 && i + 1 < argc)
            echauffement = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "-v") == 0)
            bavard = true;
        else
            usage(argv[0]);
    }
    std::vector<char*> a, b;
    std::vector<char*>* courante = &a;
    for (++i; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && courante == &a)
            courante = &b;
        else
            courante->push_back(argv[i]);
    }
    if (a.empty() || b.empty())
        usage(argv[0]);
    a.push_back(nullptr);
    b.push_back(nullptr);

    for (int k = 0; k < echauffement; ++k) {
        lancer(a);
        lancer(b);
    }
    std::vector<Mesure> ma, mb;
    for (int k = 0; k < paires; ++k) {
        // A B, then B A: the order within a pair alternates.
        if (k % 2 == 0) {
            ma.push_back(lancer(a));
            mb.push_back(lancer(b));
        } else {
            mb.push_back(lancer(b));
            ma.push_back(lancer(a));
        }
        if (bavard)
            std::fprintf(stderr, "pair %2d: A %.1f/%.1f ms %.1f MB (%d)   B %.1f/%.1f ms %.1f MB (%d)\n", k,
                         ma.back().image_ms.value_or(-1), ma.back().sortie_ms, ma.back().rss_mo,
                         ma.back().statut, mb.back().image_ms.value_or(-1), mb.back().sortie_ms,
                         mb.back().rss_mo, mb.back().statut);
    }

    int echecs = 0;
    for (size_t k = 0; k < ma.size(); ++k)
        echecs += (ma[k].statut != 0) + (mb[k].statut != 0);
    std::printf("%-12s %5s %10s %10s %9s %9s %9s   (%d pairs)\n", "figure", "unit", "A median", "B median",
                "A/B min", "A/B med", "A/B max", paires);
    for (const Figure& f : figures) {
        std::vector<double> va, vb, rapports;
        for (size_t k = 0; k < ma.size(); ++k) {
            const auto x = f.de(ma[k]);
            const auto y = f.de(mb[k]);
            if (x)
                va.push_back(*x);
            if (y)
                vb.push_back(*y);
            if (x && y && *y > 0)
                rapports.push_back(*x / *y);
        }
        if (rapports.empty())
            continue;
        std::printf("%-12s %5s %10.2f %10.2f %9.3f %9.3f %9.3f\n", f.nom, f.unite, mediane(va), mediane(vb),
                    *std::min_element(rapports.begin(), rapports.end()), mediane(rapports),
                    *std::max_element(rapports.begin(), rapports.end()));
    }
    if (echecs)
        std::printf("note: %d runs ended with a non-zero status\n", echecs);
    return echecs ? 1 : 0;
}
