// The press on the skin: what each press does, in which order, and whether it
// ends by dragging the window.

#include "state/testing/monde.h"
#include "parts/routeur.h"
#include "parts/tests/catalogues_machine.h"
#include "shape/explorateur.h"
#include "shape/zones.h"

#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace dalmor {
namespace {

struct Categorie {
    int slot;
    QPoint pixel; // well inside the sector
    Controle image;
    const char* titre;
    int numero;   // catalogue number
};

const Categorie categories[] = {
    {1, {560, 490}, Controle::Picture1, "Zelvo / Magazine", 6},
    {2, {520, 455}, Controle::Picture2, "Les Indispensables", 5},
    {3, {515, 403}, Controle::Picture3, "Outils", 4},
    {4, {543, 358}, Controle::Picture4, "Vie pratique", 0},
    {5, {593, 341}, Controle::Picture5, "Internet", 2},
    {6, {643, 362}, Controle::Picture6, "Hardware", 3},
    {7, {668, 407}, Controle::Picture7, "Création Multimédia", 1},
};

constexpr QPoint centre{592, 426};
constexpr QPoint lentille{729, 249};
constexpr QPoint peau_nue{120, 450};
constexpr QPoint eperon_mag{570, 530};

class Pression : public ::testing::Test, protected test::Monde {
protected:
    Pression() : Monde(test::Journal::commun) {}
    test::ArbreTemporaire arbre;

    void SetUp() override
    {
        plateforme.programme = arbre.racine();
        test::ecrire_catalogues_machine(arbre);
        ctx.reglages.explorateur = arbre.racine() + QStringLiteral("/opt/zelvo/explorateur/explorer");
        ctx.reglages.dossier_explorateur = arbre.racine() + QStringLiteral("/opt/zelvo/explorateur/");
        etat.secteur_touche = 8;
        creer_zones(ctx);
    }

    void installer_explorateur() { arbre.ecrire(QStringLiteral("opt/zelvo/explorateur/explorer"), "#!/bin/sh\n"); }

    void presser(QPoint pixel, double tpp = 15.0)
    {
        plateforme.tpp = tpp;
        Form_MouseDown(ctx, static_cast<float>(pixel.x() * tpp), static_cast<float>(pixel.y() * tpp));
    }

    QString son(const char* fichier) const
    {
        return QStringLiteral("son ") + arbre.racine() + QStringLiteral("\\zelvo\\interface\\sons\\")
               + QLatin1String(fichier);
    }

    static QString question()
    {
        return QStringLiteral("message stop | Installation de l'explorateur Zelvo | "
                              "L'explorateur de CD Zelvo\rn'est pas encore installé dans votre ordinateur\r"
                              "Voulez vous l'installer ? | oui-non");
    }
};

TEST_F(Pression, CentreButtonActsAndNeverMovesTheWindow)
{
    for (double tpp : {15.0, 12.0}) {
        plateforme.journal.clear();
        presser(centre, tpp);
        EXPECT_EQ(plateforme.lignes(QStringLiteral("son")), QStringList{son("tick2.wav")}) << tpp;
        EXPECT_TRUE(vue.est_visible(Controle::bouton_rouge_on));
        EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer2));
        EXPECT_EQ(vue.deplacements, 0);
        EXPECT_EQ(etat.secteur_touche, 8);
    }
}

TEST_F(Pression, CentreButtonLaunchesTheRecordOfTheChosenCategory)
{
    presser(categories[4].pixel); // WEB: entry 0 of text_02.txt, a program to run
    ASSERT_EQ(vue.deplacements, 1);
    plateforme.journal.clear();
    presser(centre);
    const QStringList lancements = plateforme.lignes(QStringLiteral("ouvrir"));
    ASSERT_EQ(lancements.size(), 1);
    EXPECT_TRUE(lancements[0].contains(QStringLiteral("prog\\p2.exe"))) << lancements[0].toStdString();
    EXPECT_TRUE(vue.est_visible(Controle::bouton_lancer_on));
    EXPECT_EQ(vue.deplacements, 1);
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, InstalledExplorerIsStartedWithTheWindowMinimisedThenTheWindowMoves)
{
    installer_explorateur();
    presser(lentille);
    EXPECT_EQ(plateforme.journal,
              (QStringList{son("tick2.wav"), QStringLiteral("vue montrer button_explore_on 1"),
                           QStringLiteral("vue montrer button_minimize 0"), QStringLiteral("vue minimiser"),
                           son("sortieb.wav"),
                           QStringLiteral("ouvrir ") + ctx.reglages.explorateur + QStringLiteral(" | ")
                               + ctx.reglages.dossier_explorateur,
                           QStringLiteral("vue deplacer")}));
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer3));
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, MissingExplorerAnsweredYesStartsTheInstallerOfTheCd)
{
    presser(lentille);
    ASSERT_EQ(plateforme.journal.size(), 5) << plateforme.journal.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(plateforme.journal[0], son("tick2.wav"));
    EXPECT_EQ(plateforme.journal[2], question());
    EXPECT_TRUE(plateforme.journal[3].startsWith(QStringLiteral("ouvrir ") + arbre.racine()
                                                 + QStringLiteral("\\zelvo\\explorateur\\setup.exe | ")))
        << plateforme.journal[3].toStdString();
    EXPECT_EQ(plateforme.journal[4], QStringLiteral("vue deplacer"));
    EXPECT_FALSE(vue.fenetre_minimisee);
    EXPECT_TRUE(vue.est_visible(Controle::button_minimize));
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, InstallerPathFromADriveRootKeepsBothSeparators)
{
    plateforme.programme = QStringLiteral("/");
    lancer_explorateur(ctx);
    const QStringList lancements = plateforme.lignes(QStringLiteral("ouvrir"));
    ASSERT_EQ(lancements.size(), 1);
    EXPECT_TRUE(lancements[0].startsWith(QStringLiteral("ouvrir /\\zelvo\\explorateur\\setup.exe | ")))
        << lancements[0].toStdString();
}

TEST_F(Pression, MissingExplorerAnsweredNoStartsNothingAndLeavesTheWindowInPlace)
{
    plateforme.reponses.push_back(Reponse::Non);
    presser(lentille);
    EXPECT_EQ(plateforme.journal,
              (QStringList{son("tick2.wav"), QStringLiteral("vue montrer button_explore_on 1"), question()}));
    EXPECT_EQ(vue.deplacements, 0);
    EXPECT_EQ(etat.secteur_touche, 8);
    // The pressed lens still goes away with the next tick.
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer3));
    Timer3_Timer(ctx);
    EXPECT_FALSE(vue.est_visible(Controle::button_explore_on));
    EXPECT_FALSE(vue.minuterie_active(Minuterie::Timer3));
}

TEST_F(Pression, AFolderAtTheExplorersPlaceCountsAsMissing)
{
    arbre.dossier(QStringLiteral("opt/zelvo/explorateur/explorer"));
    plateforme.reponses.push_back(Reponse::Non);
    EXPECT_TRUE(lancer_explorateur(ctx));
    EXPECT_EQ(plateforme.lignes(QStringLiteral("message")), QStringList{question()});
    EXPECT_FALSE(vue.fenetre_minimisee);
}

class PressionSecteur : public Pression,
                        public ::testing::WithParamInterface<std::tuple<int, double>> {};

TEST_P(PressionSecteur, ChoosesTheCategoryThenMovesTheWindow)
{
    const Categorie& c = categories[std::get<0>(GetParam())];
    presser(c.pixel, std::get<1>(GetParam()));

    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(vue.est_visible(image_secteur(k)), k == c.slot) << "picture of slot " << k;
    EXPECT_EQ(vue.legende(Controle::Label_categorie), QString::fromUtf8(c.titre));
    ASSERT_TRUE(etat.categorie_en_cours.has_value());
    EXPECT_EQ(*etat.categorie_en_cours, c.numero);
    EXPECT_EQ(vue.liste, (QStringList{QStringLiteral("Programme %1").arg(c.numero),
                                      QStringLiteral("Second %1").arg(c.numero)}));
    // The tick of the choice comes first, the move last.
    const QStringList sons = plateforme.lignes(QStringLiteral("son"));
    EXPECT_EQ(sons, QStringList{son("tick.wav")});
    ASSERT_FALSE(plateforme.journal.isEmpty());
    EXPECT_LT(plateforme.journal.indexOf(son("tick.wav")), plateforme.journal.indexOf(QStringLiteral("vue deplacer")));
    EXPECT_EQ(plateforme.journal.last(), QStringLiteral("vue deplacer"));
    EXPECT_EQ(vue.deplacements, 1);
    EXPECT_TRUE(plateforme.lignes(QStringLiteral("ouvrir")).isEmpty());
    EXPECT_EQ(etat.secteur_touche, 8);
}

INSTANTIATE_TEST_SUITE_P(SeptSecteurs, PressionSecteur,
                         ::testing::Combine(::testing::Range(0, 7), ::testing::Values(15.0, 12.0)));

TEST_F(Pression, TheSpurOfTheMagazineSectorChoosesItAgainAndReloads)
{
    presser(eperon_mag);
    presser(eperon_mag);
    EXPECT_EQ(plateforme.lignes(QStringLiteral("son")), (QStringList{son("tick.wav"), son("tick.wav")}));
    EXPECT_EQ(vue.liste.size(), 2);
    EXPECT_EQ(etat.categorie_en_cours, std::optional<int16_t>(6));
    EXPECT_EQ(vue.deplacements, 2);
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, BareSkinOnlyMovesTheWindow)
{
    for (double tpp : {15.0, 12.0}) {
        plateforme.journal.clear();
        presser(peau_nue, tpp);
        EXPECT_EQ(plateforme.journal, QStringList{QStringLiteral("vue deplacer")}) << tpp;
        EXPECT_EQ(etat.secteur_touche, 8);
    }
    EXPECT_FALSE(etat.categorie_en_cours.has_value());
}

TEST_F(Pression, HelpModeTurnsEveryPressIntoAMove)
{
    installer_explorateur();
    etat.mode_aide = 1;
    const VueMemoire avant = vue;
    for (QPoint p : {centre, lentille, categories[3].pixel, eperon_mag, peau_nue}) {
        plateforme.journal.clear();
        presser(p);
        EXPECT_EQ(plateforme.journal, QStringList{QStringLiteral("vue deplacer")}) << p.x() << "," << p.y();
        EXPECT_EQ(etat.secteur_touche, 8);
    }
    EXPECT_EQ(vue.deplacements, 5);
    EXPECT_EQ(vue.visibles, avant.visibles);
    EXPECT_EQ(vue.actives, avant.actives);
    EXPECT_FALSE(etat.categorie_en_cours.has_value());
}

TEST_F(Pression, OnlyHelpModeOneSuspendsTheActions)
{
    etat.mode_aide = 2; // not 1: actions go on
    presser(categories[0].pixel);
    EXPECT_EQ(etat.categorie_en_cours, std::optional<int16_t>(6));
}

TEST_F(Pression, MissingCatalogueFileStillEndsWithAMove)
{
    QFile::remove(arbre.racine() + QStringLiteral("/zelvo/interface/txt/text_04.txt"));
    presser(categories[2].pixel); // TOOLS
    EXPECT_EQ(vue.legende(Controle::Label_categorie), QStringLiteral("Outils"));
    EXPECT_TRUE(vue.liste.isEmpty());
    EXPECT_EQ(vue.deplacements, 1);
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, BeforeTheHotAreasExistEveryPressIsAMove)
{
    regions = Regions{};
    presser(centre);
    presser(categories[0].pixel);
    EXPECT_EQ(plateforme.journal, (QStringList{QStringLiteral("vue deplacer"), QStringLiteral("vue deplacer")}));
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST(Timer3, EachTickHidesThePressedLensAndStopsTheTimer)
{
    test::Monde m; // design state: the pressed lens shown, Timer3 running
    auto& [etat, plateforme, vue, regions, ctx] = m;
    ASSERT_TRUE(vue.est_visible(Controle::button_explore_on));
    ASSERT_TRUE(vue.minuterie_active(Minuterie::Timer3));
    for (int tick = 0; tick < 2; ++tick) {
        Timer3_Timer(ctx);
        EXPECT_FALSE(vue.est_visible(Controle::button_explore_on));
        EXPECT_FALSE(vue.minuterie_active(Minuterie::Timer3));
    }
    EXPECT_TRUE(plateforme.journal.isEmpty());
}

} // namespace
} // namespace dalmor
