// What the core will lean on, checked where it runs: file names in UTF-8
// reach the file system intact through std::filesystem, on Linux and on
// Windows (where the system's names are UTF-16 and the narrow ones are in
// the ANSI code page).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Compared as std::string: Debian's GoogleTest library is built without
// char8_t and cannot print a std::u8string.
std::string utf8(const fs::path& chemin)
{
    const std::u8string octets = chemin.u8string();
    return std::string(octets.begin(), octets.end());
}

class DossierTemporaire : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        racine = fs::temp_directory_path() / (std::string("dalmor_") + test->name());
        fs::remove_all(racine);
        fs::create_directories(racine);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
    fs::path racine;
};

TEST_F(DossierTemporaire, UnNomAccentueEnUtf8SeCreeSeLitEtSeListe)
{
    const std::string nom = "caf\xc3\xa9 \xc3\xa9t\xc3\xa9.txt";
    const fs::path chemin = racine / fs::path(std::u8string(nom.begin(), nom.end()));
    {
        std::ofstream sortie(chemin, std::ios::binary);
        ASSERT_TRUE(sortie);
        sortie << "bonjour";
    }
    std::string lu;
    {
        std::ifstream entree(chemin, std::ios::binary);
        ASSERT_TRUE(entree);
        std::getline(entree, lu);
    }
    EXPECT_EQ(lu, "bonjour");

    int trouves = 0;
    for (const auto& entree : fs::directory_iterator(racine)) {
        EXPECT_EQ(utf8(entree.path().filename()), nom);
        ++trouves;
    }
    EXPECT_EQ(trouves, 1);
    // Closed, it can go: Windows refuses to remove a file still open.
    EXPECT_TRUE(fs::remove(chemin));
}

TEST(Chemins, UnDisqueEstUneRacineSousWindows)
{
#ifdef _WIN32
    const fs::path lecteur(u8"D:\\");
    EXPECT_EQ(utf8(lecteur.root_name()), "D:");
    EXPECT_TRUE(lecteur.is_absolute());
    EXPECT_EQ(lecteur.parent_path(), lecteur);
#else
    GTEST_SKIP() << "only Windows has drive letters";
#endif
}

} // namespace
