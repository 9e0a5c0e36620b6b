// The program's own mappings copied from its disc into memory: a file taken
// away under them (a disc pulled out) leaves them readable, as they were.
#include "platform/memoire.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using dalmor::Plage;

// The test's own mappings stand for libraries the loader has loaded whole.
dalmor::CopieEnMemoire copier_en_memoire(const std::string& dossier)
{
    return dalmor::copier_en_memoire(dossier, {Plage{0, UINTPTR_MAX}});
}

namespace {

const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

struct Projection {
    void* adresse = MAP_FAILED;
    std::size_t longueur = 0;
    ~Projection()
    {
        if (adresse != MAP_FAILED)
            ::munmap(adresse, longueur);
    }
};

// A file of `n` bytes, each its offset modulo 251.
std::string ecrire(const std::string& chemin, std::size_t n)
{
    std::vector<char> octets(n);
    for (std::size_t i = 0; i < n; ++i)
        octets[i] = static_cast<char>(i % 251);
    std::ofstream(chemin, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(n));
    return chemin;
}

void projeter(Projection& p, const std::string& chemin, std::size_t longueur, int protection, int genre)
{
    const int fd = ::open(chemin.c_str(), (protection & PROT_WRITE) && genre == MAP_SHARED ? O_RDWR : O_RDONLY);
    ASSERT_GE(fd, 0);
    p.longueur = longueur;
    p.adresse = ::mmap(nullptr, longueur, protection, genre, fd, 0);
    ::close(fd);
    ASSERT_NE(p.adresse, MAP_FAILED);
}

bool projete_depuis(const std::string& chemin)
{
    std::ifstream maps("/proc/self/maps");
    std::string ligne;
    while (std::getline(maps, ligne))
        if (ligne.size() >= chemin.size() && ligne.compare(ligne.size() - chemin.size(), chemin.size(), chemin) == 0)
            return true;
    return false;
}

bool contenu_intact(const void* adresse, std::size_t n)
{
    const auto* octets = static_cast<const unsigned char*>(adresse);
    for (std::size_t i = 0; i < n; ++i)
        if (octets[i] != i % 251)
            return false;
    return true;
}

// The kilobytes of a mapping that are the process's own, as the kernel counts
// them (the "Anonymous" line of its entry in smaps).
long anonyme_ko(const void* adresse)
{
    char debut[32];
    std::snprintf(debut, sizeof debut, "%lx-", reinterpret_cast<unsigned long>(adresse));
    std::ifstream smaps("/proc/self/smaps");
    std::string ligne;
    bool dedans = false;
    while (std::getline(smaps, ligne)) {
        // An entry opens with its address range ("7f12-7f34 r--p ..."),
        // its fields follow ("Anonymous:     8 kB").
        if (ligne.find('-') < ligne.find(' '))
            dedans = ligne.rfind(debut, 0) == 0;
        else if (dedans && ligne.rfind("Anonymous:", 0) == 0)
            return std::stol(ligne.substr(10));
    }
    return -1;
}

TEST(CopieEnMemoire, LesProjectionsDuDossierSurviventAuFichierTronque)
{
    QTemporaryDir disque;
    const std::string racine = disque.path().toStdString();
    // Three pages and a half: the last page is partly past the end of the file.
    const std::size_t taille = 3 * page + page / 2;
    const std::string code = ecrire(racine + "/code.so", taille);
    // Larger than the slices the copy is made in, and not a whole number of them.
    const std::size_t grande = (5 << 20) / 2;
    const std::string donnees = ecrire(racine + "/icudata.so", grande);
    Projection lecture, execution, inaccessible, grand;
    projeter(lecture, code, 4 * page, PROT_READ, MAP_PRIVATE);
    projeter(execution, code, 4 * page, PROT_READ | PROT_EXEC, MAP_PRIVATE);
    projeter(inaccessible, code, page, PROT_NONE, MAP_PRIVATE);
    projeter(grand, donnees, grande, PROT_READ, MAP_PRIVATE);

    const dalmor::CopieEnMemoire bilan = copier_en_memoire(racine);
    EXPECT_EQ(bilan.zones, 4);
    EXPECT_EQ(bilan.echecs, 0);
    EXPECT_EQ(bilan.octets, 9 * page + grande);
    EXPECT_FALSE(projete_depuis(code)) << "read-only and code mappings are no longer the file's";

    // The file taken away: without the copy, each read below would kill the
    // process with SIGBUS.
    ASSERT_EQ(::truncate(code.c_str(), 0), 0);
    ASSERT_EQ(::truncate(donnees.c_str(), 0), 0);
    EXPECT_TRUE(contenu_intact(grand.adresse, grande));
    EXPECT_TRUE(contenu_intact(lecture.adresse, taille));
    EXPECT_TRUE(contenu_intact(execution.adresse, taille));
    EXPECT_EQ(static_cast<const char*>(lecture.adresse)[4 * page - 1], 0) << "past the file's end reads zero";
}

// A writable mapping (a library's data) is written to by other threads while
// it is copied, so it stays in place: each of its pages becomes the process's
// own, with what was written before kept.
TEST(CopieEnMemoire, LesDonneesModifiablesDeviennentCellesDuProcessus)
{
    QTemporaryDir disque;
    const std::string racine = disque.path().toStdString();
    const std::string donnees = ecrire(racine + "/donnees.so", 2 * page);
    Projection ecriture;
    projeter(ecriture, donnees, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE);
    auto* d = static_cast<unsigned char*>(ecriture.adresse);
    d[1] = 0xAA; // one page already the process's own
    EXPECT_EQ(anonyme_ko(d), long(page / 1024));

    const dalmor::CopieEnMemoire bilan = copier_en_memoire(racine);
    EXPECT_EQ(bilan.zones, 1);
    EXPECT_EQ(bilan.echecs, 0);
    EXPECT_EQ(anonyme_ko(d), long(2 * page / 1024)) << "every page is the process's own";
    EXPECT_EQ(d[1], 0xAA) << "a write made before the copy is kept";
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[page + 7], (page + 7) % 251);
}

TEST(CopieEnMemoire, CeQuiEstHorsDuDossierOuPartageResteAuFichier)
{
    QTemporaryDir disque, ailleurs;
    const std::string racine = disque.path().toStdString();
    const std::string partage = ecrire(racine + "/partage.dat", page);
    const std::string autre = ecrire(ailleurs.path().toStdString() + "/autre.so", page);
    Projection p, a;
    projeter(p, partage, page, PROT_READ | PROT_WRITE, MAP_SHARED);
    projeter(a, autre, page, PROT_READ, MAP_PRIVATE);

    const dalmor::CopieEnMemoire bilan = copier_en_memoire(racine);
    EXPECT_EQ(bilan.zones, 0);
    EXPECT_TRUE(projete_depuis(partage)) << "a shared mapping writes through to its file";
    EXPECT_TRUE(projete_depuis(autre));
    // A shared mapping still writes to the file.
    static_cast<char*>(p.adresse)[0] = 'Z';
    ::msync(p.adresse, page, MS_SYNC);
    std::ifstream f(partage, std::ios::binary);
    EXPECT_EQ(f.get(), 'Z');
}

TEST(CopieEnMemoire, UnSecondPassageNeRecopiePasLaMemeZone)
{
    QTemporaryDir disque;
    const std::string racine = disque.path().toStdString();
    Projection p;
    projeter(p, ecrire(racine + "/module.so", page), page, PROT_READ, MAP_PRIVATE);
    EXPECT_EQ(copier_en_memoire(racine).zones, 1);
    EXPECT_EQ(copier_en_memoire(racine).zones, 0);
    Projection plus_tard;
    projeter(plus_tard, ecrire(racine + "/charge_plus_tard.so", page), page, PROT_READ, MAP_PRIVATE);
    EXPECT_EQ(copier_en_memoire(racine).zones, 1);
    EXPECT_TRUE(contenu_intact(plus_tard.adresse, page));
}

// Only what the loader lists whole is copied: a mapping of a file below the
// folder that is no loaded library (or one still being loaded) stays the file's.
TEST(CopieEnMemoire, SeulsLesSegmentsChargesSontCopies)
{
    QTemporaryDir disque;
    const std::string racine = disque.path().toStdString();
    Projection p;
    projeter(p, ecrire(racine + "/en_cours.so", page), page, PROT_READ, MAP_PRIVATE);
    EXPECT_TRUE(dalmor::segments_charges(racine).empty());
    EXPECT_EQ(dalmor::copier_en_memoire(racine).zones, 0);
    EXPECT_TRUE(projete_depuis(racine + "/en_cours.so"));
    const uintptr_t debut = reinterpret_cast<uintptr_t>(p.adresse);
    EXPECT_EQ(dalmor::copier_en_memoire(racine, {Plage{debut, debut + page}}).zones, 1);
}

// The test program itself is loaded from its folder: its code is listed by
// the loader and copied, and runs on from the copy.
TEST(CopieEnMemoire, LeProgrammeLuiMemeEstCopie)
{
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string programme(exe, static_cast<std::size_t>(n));
    const std::string dossier = programme.substr(0, programme.rfind('/'));
    EXPECT_FALSE(dalmor::segments_charges(dossier).empty());
    const dalmor::CopieEnMemoire bilan = dalmor::copier_en_memoire(dossier);
    EXPECT_GT(bilan.zones, 0);
    EXPECT_EQ(bilan.echecs, 0);
    // What is left of the program's file is only what the kernel could not
    // make ours (none on this kernel, or its writable data before 5.14).
    std::ifstream maps("/proc/self/maps");
    std::string ligne;
    while (std::getline(maps, ligne))
        if (ligne.size() >= programme.size() && ligne.compare(ligne.size() - programme.size(), programme.size(), programme) == 0) {
            EXPECT_NE(ligne.find("rw-p"), std::string::npos) << ligne;
        }
}

} // namespace
