// The disc's pre-read sweep: which pages it reads given what is in memory,
// and a sweep over a list on a real file system, read or skipped as the list
// and the session say.

#include "shell/prelecture/prelecture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Plages = std::vector<std::pair<size_t, size_t>>;

Plages a_lire(const std::string& carte, size_t ecart)
{
    // '#' a page in memory, '.' one to read.
    std::vector<unsigned char> residence;
    for (char c : carte)
        residence.push_back(c == '#' ? 1 : 0);
    std::vector<prelecture_plage> sortie((residence.size() + 1) / 2 + 1);
    const size_t n = prelecture_a_lire(residence.data(), residence.size(), ecart, sortie.data());
    Plages p;
    for (size_t i = 0; i < n; ++i)
        p.emplace_back(sortie[i].debut, sortie[i].nombre);
    return p;
}

TEST(Prelecture, ReadsOnlyThePagesNotInMemoryMergingShortGaps)
{
    struct Cas {
        const char* carte;
        size_t ecart;
        Plages attendu;
    } const cas[] = {
        {"", 0, {}},
        {"########", 4, {}},                                  // warm: nothing read
        {"........", 4, {{0, 8}}},                            // cold: everything, once
        {"..##....", 0, {{0, 2}, {4, 4}}},                    // no gap read through
        {"..##....", 2, {{0, 2}, {4, 4}}},                    // a gap of 2 is not under 2
        {"..##....", 3, {{0, 8}}},                            // under 3: one read
        {"#.#.#.#.", 2, {{1, 7}}},
        {"##..####..##", 4, {{2, 2}, {8, 2}}},                // a gap of 4 pages stays skipped
        {"##..###..#", 4, {{2, 7}}},
        {"#", 0, {}},
        {".", 0, {{0, 1}}},
        {"#..", 0, {{1, 2}}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(a_lire(c.carte, c.ecart), c.attendu) << c.carte << " ecart " << c.ecart;

    // Bits other than the lowest do not make a page present.
    const unsigned char residence[] = {2, 1, 0xfe};
    prelecture_plage sortie[2];
    ASSERT_EQ(prelecture_a_lire(residence, 3, 0, sortie), 2u);
    EXPECT_EQ(sortie[0].debut, 0u);
    EXPECT_EQ(sortie[1].debut, 2u);
}

// Pages of `chemin` in memory, one byte each.
std::vector<unsigned char> residence(const std::string& chemin, size_t octets)
{
    const int fd = open(chemin.c_str(), O_RDONLY);
    void* vue = mmap(nullptr, octets, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> r((octets + page - 1) / page);
    if (vue != MAP_FAILED) {
        mincore(vue, octets, r.data());
        munmap(vue, octets);
    }
    for (auto& x : r)
        x &= 1;
    return r;
}

bool oublier(const std::string& chemin)
{
    const int fd = open(chemin.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    fdatasync(fd);
    const bool ok = posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(fd);
    return ok;
}

void ecrire(const std::string& chemin, const std::string& texte)
{
    FILE* f = std::fopen(chemin.c_str(), "w");
    ASSERT_TRUE(f);
    std::fwrite(texte.data(), 1, texte.size(), f);
    std::fclose(f);
}

TEST(Prelecture, SweepsTheListedRangesOfThisSessionFromTheListsFolder)
{
    // On the build's own disk: a RAM file system never lets pages go.
    QTemporaryDir dossier(QStringLiteral(DALMOR_DOSSIER_ESSAI "/prelecture-XXXXXX"));
    ASSERT_TRUE(dossier.isValid());
    const std::string d = dossier.path().toStdString();
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // a big enough that the system's read-ahead around one range never
    // reaches another; all the first part under the 2 MB after which a
    // medium as fast as a hard disk is left to the loader.
    const size_t pages = 1024;
    const size_t octets = pages * page;
    const size_t petits = 64 * page;
    ecrire(d + "/a", std::string(octets, 'z'));
    for (const char* nom : {"/w", "/x"})
        ecrire(d + nom, std::string(petits, 'z'));
    ::mkdir((d + "/qt").c_str(), 0755);
    // Pages 8 to 15 and 960 to the end of a, all of x, in a folder named
    // relative to the list's; w only on a Wayland session; a missing file and
    // a broken line passed over; after "--", pages 500 and 501 of a.
    ecrire(d + "/qt/liste",
           std::to_string(8 * page) + " " + std::to_string(8 * page) + " ../a\n"
           + "x11 0 " + std::to_string(petits) + " ../x\n"
           + "wayland 0 " + std::to_string(petits) + " ../w\n"
           + "0 4096 ../absent\n"
           + "n'importe quoi\n"
           + std::to_string(960 * page) + " " + std::to_string(100 * page) + " " + d + "/a\n"
           + "--\n"
           + std::to_string(500 * page) + " " + std::to_string(2 * page) + " ../a\n");
    const std::vector<unsigned char> rien(pages, 0), tout(pages, 1), petit_rien(64, 0), petit_tout(64, 1);
    if (!oublier(d + "/a") || residence(d + "/a", octets) != rien)
        GTEST_SKIP() << "this file system keeps its pages: nothing to see";
    for (const char* nom : {"/w", "/x"})
        if (!oublier(d + nom) || residence(d + nom, petits) != petit_rien)
            GTEST_SKIP() << "this file system keeps its pages: nothing to see";

    setenv("QT_QPA_PLATFORM", "xcb", 1);
    prelecture_balayer((d + "/qt/liste").c_str());
    unsetenv("QT_QPA_PLATFORM");

    const auto a = residence(d + "/a", octets);
    for (size_t i = 8; i < 16; ++i)
        EXPECT_EQ(a[i], 1) << "page " << i;
    for (size_t i = 960; i < pages; ++i)
        EXPECT_EQ(a[i], 1) << "page " << i;
    EXPECT_EQ(residence(d + "/x", petits), petit_tout);
    EXPECT_EQ(residence(d + "/w", petits), petit_rien);

    // The program's sweep, once its window shows: the part after the "--"
    // (which the launcher leaves), then the rest of every file of this
    // session, each piece offered to the reader first. The system's own
    // read-ahead differs from disk to disk: each step starts from a file
    // out of memory (but for what the launcher's keeper holds locked).
    ASSERT_TRUE(oublier(d + "/a"));
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int pieces = 0;
    const auto compter = [](void* n) { ++*static_cast<int*>(n); };
    prelecture_suite((d + "/qt/liste").c_str(), 1, compter, &pieces);
    const auto a1 = residence(d + "/a", octets);
    EXPECT_EQ(a1[500], 1);
    EXPECT_EQ(a1[501], 1);
    // Pages 500 and 501, and the first part's ranges unless still held in
    // memory by the launcher's keeper.
    EXPECT_GE(pieces, 1);
    ASSERT_TRUE(oublier(d + "/a"));
    pieces = 0;
    prelecture_suite((d + "/qt/liste").c_str(), 2, compter, &pieces);
    unsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(residence(d + "/a", octets), tout);
    EXPECT_EQ(residence(d + "/w", petits), petit_rien);
    // In pieces of 128 KB: a reader's press never waits behind a long read
    // (the 72 pages of the first part may have stayed in memory).
    EXPECT_GE(pieces, int((pages - 72) * page / (128 << 10)));
    // Everything in memory: called again, it reads and offers nothing.
    pieces = 0;
    prelecture_suite((d + "/qt/liste").c_str(), 2, compter, &pieces);
    EXPECT_EQ(pieces, 0);
}

TEST(Prelecture, AMissingOrEmptyListIsPassedOver)
{
    prelecture_balayer("/nonexistent/liste");
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    ecrire(dossier.path().toStdString() + "/vide", "");
    prelecture_balayer((dossier.path().toStdString() + "/vide").c_str());
    prelecture_suite("/nonexistent/liste", 2, nullptr, nullptr);
    prelecture_suite((dossier.path().toStdString() + "/vide").c_str(), 2, nullptr, nullptr);
}

} // namespace
