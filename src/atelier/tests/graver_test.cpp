// The disc a maker burns: their tree with the interface as installed beside
// it, read back from the image as a reader's system reads it (Rock Ridge
// names and modes, the volume label); a tree with an error is refused.

#include "atelier/graver.h"

#include "atelier/tests/arbre_atelier.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace dalmor::atelier {
namespace {

using namespace test;

// What a child process left: statut is its exit code, or -1 when it did not exit normally, so a
// crash never passes for success or for the checker's 1; sortie and erreurs are its two streams
// decoded as UTF-8.
struct Resultat {
    int statut = -1;
    QString sortie;
    QString erreurs;
};

// Starts the program, waits up to five minutes (300000 ms) for it to end, then reads its exit and
// everything it wrote to each stream.
Resultat lancer(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    // The wait's result is not checked: the exit status and streams are read as they stand when it
    // returns.
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// An interface as `cmake --install` lays it out, in small: its program and
// files at the root, the demo media tree, the makers' tools.
class Installee {
public:
    // Lays out what the graver takes from an installed interface: the launcher, the hidden
    // .dalmor, autorun.sh, qt.conf, and the three qt/ files the refusal test names when the
    // private Qt is gone. It adds demo_seulement.txt and the atelier tool, which the image test
    // expects to stay off the disc.
    Installee()
    {
        // Made executable so that the image test can read its mode back as -rwxr-xr-x through Rock
        // Ridge.
        ecrire("dalmor", "#!/bin/sh\necho lanceur\n", true);
        ecrire(".dalmor", "#!/bin/sh\necho interface\n", true);
        ecrire("autorun.sh", "#!/bin/sh\nexec ./dalmor\n", true);
        ecrire("qt.conf", "[Paths]\nPrefix = qt\n");
        ecrire("qt/lib/libQt6Core.so.6", "bibliothèque");
        ecrire("qt/plugins/platforms/libqxcb.so", "greffon");
        ecrire("qt/systeme.lst", "libc.so.6 interface libc6 glibc\n");
        ecrire("LISEZMOI.txt", "Lisez-moi\n");
        ecrire("zelvo/demo_seulement.txt", "le CD de démonstration\n");
        ecrire("atelier/dalmor-atelier", "l'outil\n", true);
    }
    // This path is what the tests pass as --interface; the folder and all written under it go when
    // the Installee is destroyed.
    QString racine() const { return dossier_.path(); }
    // Creates missing parent folders first, so nested paths such as qt/plugins/platforms work in a
    // fresh folder. A failed open ends only this call, as a fatal gtest failure, and the test's
    // later steps then run without that file.
    void ecrire(const QString& relatif, const QByteArray& contenu, bool executable = false)
    {
        const QString chemin = dossier_.filePath(relatif);
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        // The execute bits for owner, group and others are added to whatever permissions the file
        // was created with.
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }

private:
    QTemporaryDir dossier_;
};

// The label is ZELVO plus the issue upper-cased, each run of non-alphanumerics turned into one '_'
// and trimmed at both ends. For example " 61 bis " gives ZELVO_61_BIS, and "n°62" gives
// ZELVO_N_62.
TEST(Graver, EtiquetteDuVolume)
{
    EXPECT_EQ(etiquette_volume(QStringLiteral("60")), QStringLiteral("ZELVO_60"));
    EXPECT_EQ(etiquette_volume(QStringLiteral(" 61 bis ")), QStringLiteral("ZELVO_61_BIS"));
    EXPECT_EQ(etiquette_volume(QStringLiteral("n°62")), QStringLiteral("ZELVO_N_62"));
    EXPECT_EQ(etiquette_volume(QString()), QStringLiteral("ZELVO"));
    // Forty nines would give 46 characters; the label stops at 32, the length of an ISO 9660
    // volume identifier.
    EXPECT_EQ(etiquette_volume(QString(40, u'9')).size(), 32);
    // A double issue in summer: accents dropped, one '_' between words.
    EXPECT_EQ(etiquette_volume(QStringLiteral("61-62 \u00e9t\u00e9")), QStringLiteral("ZELVO_61_62_ETE"));
    // Nothing alphanumeric is left, so there is no trailing '_', only ZELVO.
    EXPECT_EQ(etiquette_volume(QStringLiteral("-- ")), QStringLiteral("ZELVO"));
}

// cd, dvd and dvd-dl are counts of 2048-byte sectors, with the name's case ignored. "cle:" takes a
// decimal size, so cle:8G is 8 000 000 000 bytes, not 8 GiB.
TEST(Graver, Supports)
{
    EXPECT_EQ(capacite_support(QStringLiteral("cd")), 360000LL * 2048);
    EXPECT_EQ(capacite_support(QStringLiteral("DVD")), 2295104LL * 2048);
    EXPECT_EQ(capacite_support(QStringLiteral("dvd-dl")), 4173824LL * 2048);
    EXPECT_EQ(capacite_support(QStringLiteral("cle:8G")), 8000000000LL);
    EXPECT_EQ(capacite_support(QStringLiteral("cle:4000M")), 4000000000LL);
    // Each of these gives a false result: an empty or unknown name, "cle" with no size or a zero
    // size, an unknown unit, or a size without the "cle:" prefix.
    for (const char* faux : {"", "bluray", "cle", "cle:", "cle:0G", "cle:8T", "8G"})
        EXPECT_FALSE(capacite_support(QLatin1String(faux))) << faux;
}

// The root of a makers' tree: the media tree goes, an interface file is told
// apart, anything else stays off the disc unless asked.
TEST(Graver, TriDeLaRacine)
{
    // "Zelvo" with a capital is still taken as the media tree. dalmor.exe, AUTORUN.INF and .dalmor
    // are interface files, kept apart as stale; anything else is left off.
    const QStringList racine{QStringLiteral("Zelvo"), QStringLiteral("dalmor.exe"), QStringLiteral("AUTORUN.INF"),
                             QStringLiteral("zelvo60.iso"), QStringLiteral("notes.log"), QStringLiteral(".dalmor")};
    TriRacine t = trier_racine(racine, false);
    EXPECT_EQ(t.pris, QStringList{QStringLiteral("Zelvo")});
    EXPECT_EQ(t.perimes, (QStringList{QStringLiteral("dalmor.exe"), QStringLiteral("AUTORUN.INF"), QStringLiteral(".dalmor")}));
    EXPECT_EQ(t.laisses, (QStringList{QStringLiteral("zelvo60.iso"), QStringLiteral("notes.log")}));
    // With the second argument true, the other files are taken too. The stale interface files are
    // still set apart and never taken.
    t = trier_racine(racine, true);
    EXPECT_EQ(t.pris, (QStringList{QStringLiteral("Zelvo"), QStringLiteral("zelvo60.iso"), QStringLiteral("notes.log")}));
    EXPECT_EQ(t.perimes.size(), 3);
    EXPECT_TRUE(t.laisses.isEmpty());
}

// AUTORUN.INF names the disc by its issue, in place of the label it had.
TEST(Graver, EtiquetteDeLAutorun)
{
    // An existing label line is replaced where it stands, and the CR LF line ends are kept.
    const QByteArray inf("[autorun]\r\nopen=DALMOR.EXE\r\nicon=ZELVO.ICO\r\nlabel=Zelvo\r\n");
    EXPECT_EQ(autorun_etiquete(inf, QStringLiteral("60")),
              QByteArray("[autorun]\r\nopen=DALMOR.EXE\r\nicon=ZELVO.ICO\r\nlabel=Zelvo 60\r\n"));
    // LF line ends come out as CR LF, and a missing label is added at the end. The issue is
    // trimmed and its '°' becomes '_'.
    EXPECT_EQ(autorun_etiquete("[autorun]\nopen=DALMOR.EXE\n", QStringLiteral(" n\u00b062 ")),
              QByteArray("[autorun]\r\nopen=DALMOR.EXE\r\nlabel=Zelvo n_62\r\n"));
    // Unlike the volume label, the autorun label keeps the hyphen, the space and the lower case,
    // dropping only the accents.
    EXPECT_EQ(autorun_etiquete("[autorun]\n", QStringLiteral("61-62 \u00e9t\u00e9")),
              QByteArray("[autorun]\r\nlabel=Zelvo 61-62 ete\r\n"));
    // LABEL is found whatever its case and rewritten in lower case in place. An empty issue gives
    // plain "Zelvo", and the last line gets a CR LF it lacked.
    EXPECT_EQ(autorun_etiquete("[autorun]\r\nLABEL=ancien\r\nopen=DALMOR.EXE", QString()),
              QByteArray("[autorun]\r\nlabel=Zelvo\r\nopen=DALMOR.EXE\r\n"));
}

// Runs the built tool end to end on a real tree and reads the image back with xorriso, so the test
// is skipped where xorriso is absent.
TEST(Graver, ImageDuDisqueEtRefus)
{
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty())
        GTEST_SKIP() << "xorriso absent";
    Arbre arbre;
    Installee interface;
    QTemporaryDir sortie;
    const QString iso = sortie.filePath(QStringLiteral("zelvo.iso"));
    // DALMOR_ATELIER expands to a string literal, the path of the tool under test.
    const QString atelier = QStringLiteral(DALMOR_ATELIER);
    const QStringList args{QStringLiteral("graver"), arbre.racine(), iso, QStringLiteral("--interface"), interface.racine()};

    // A tree with an error: no image, unless forced.
    arbre.effacer("zelvo/interface/sons/tick.wav");
    // One missing sound is an error finding: status 1, the finding on standard output, the hint
    // about --forcer on standard error, and no image.
    Resultat r = lancer(atelier, args);
    EXPECT_EQ(r.statut, 1) << r.erreurs.toStdString();
    EXPECT_TRUE(r.sortie.contains("zelvo/interface/sons/tick.wav: erreur: son absent")) << r.sortie.toStdString();
    EXPECT_TRUE(r.erreurs.contains("--forcer")) << r.erreurs.toStdString();
    EXPECT_FALSE(QFile::exists(iso));
    // With --forcer the same error no longer blocks the image.
    r = lancer(atelier, args + QStringList{QStringLiteral("--forcer")});
    EXPECT_EQ(r.statut, 0) << r.erreurs.toStdString();
    EXPECT_TRUE(QFile::exists(iso));

    // A sound tree, with a log at its root: left off the disc, and said.
    arbre.ecrire("zelvo/interface/sons/tick.wav", wav(0.05));
    arbre.ecrire("notes.log", "journal de la rédaction\n");
    // This run writes to the same iso path as the forced run, so the checks below see this image,
    // not that one.
    r = lancer(atelier, args);
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    // The label comes from numero=60 in the sound interface.ini.
    EXPECT_TRUE(r.erreurs.contains("étiquette ZELVO_60")) << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.contains("hors du disque (ni zelvo/ ni l'interface ; --avec-autres les grave) : notes.log"))
        << r.erreurs.toStdString();
    // xorriso's greeting stays off the tool's output.
    EXPECT_FALSE(r.erreurs.contains("RockRidge filesystem manipulator")) << r.erreurs.toStdString();

    // What the image holds, with Rock Ridge's modes: the interface at the
    // root beside the maker's tree; not the demo tree nor the tools.
    r = lancer(xorriso, {QStringLiteral("-indev"), iso, QStringLiteral("-find"), QStringLiteral("/"),
                         QStringLiteral("-exec"), QStringLiteral("lsdl")});
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    const QString liste = r.sortie;
    // Rock Ridge keeps the install's lower-case names and nested qt/ paths as written.
    for (const char* present : {"'/dalmor'", "'/autorun.sh'", "'/qt.conf'", "'/qt/lib/libQt6Core.so.6'", "'/LISEZMOI.txt'",
                                "'/zelvo/interface/interface.ini'", "'/zelvo/interface/txt/text_00.txt'",
                                "'/zelvo/interface/pub/2_b.gif'", "'/zelvo/prog/lancer.sh'"})
        EXPECT_TRUE(liste.contains(QLatin1String(present))) << present << "\n" << liste.toStdString();
    // DALMOR.EXE and AUTORUN.INF must be absent: the install holds neither yet, and the maker's
    // tree never had them.
    for (const char* absent : {"demo_seulement", "atelier", "DALMOR.EXE", "AUTORUN.INF", "notes.log"})
        EXPECT_FALSE(liste.contains(QLatin1String(absent))) << absent << "\n" << liste.toStdString();
    // Finds the listing line that ends with the quoted path and returns its first ten characters,
    // the ls-style mode; it returns empty when the path is not listed.
    const auto mode = [&](const QString& chemin) {
        for (const QString& l : liste.split(QLatin1Char('\n')))
            if (l.endsWith(QStringLiteral("'%1'").arg(chemin)))
                return l.left(10);
        return QString();
    };
    EXPECT_EQ(mode(QStringLiteral("/dalmor")), QStringLiteral("-rwxr-xr-x"));
    // Only the owner's bits are checked, because Arbre::executable grants rights to the owner
    // alone.
    EXPECT_EQ(mode(QStringLiteral("/zelvo/prog/lancer.sh")).mid(1, 3), QStringLiteral("rwx"));

    // -pvd_info prints the primary volume descriptor; the regex allows any padding before the
    // colon.
    r = lancer(xorriso, {QStringLiteral("-indev"), iso, QStringLiteral("-pvd_info")});
    EXPECT_TRUE(r.sortie.contains(QRegularExpression(QStringLiteral("Volume Id *: ZELVO_60")))) << r.sortie.toStdString();

    // A file read back from the image is the maker's, byte for byte.
    const QString lu = sortie.filePath(QStringLiteral("interface.ini"));
    r = lancer(xorriso, {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), iso,
                         QStringLiteral("-extract"), QStringLiteral("/zelvo/interface/interface.ini"), lu});
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    // Byte equality shows that the CR LF line ends and the Windows-1252 bytes reach the disc
    // unchanged.
    QFile a(lu), b(arbre.chemin("zelvo/interface/interface.ini"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // The Windows program, once the install lays it out, goes on the disc too.
    interface.ecrire("DALMOR.EXE", "MZ");
    interface.ecrire("AUTORUN.INF", "[autorun]\r\nopen=DALMOR.EXE\r\n");
    r = lancer(atelier, args);
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    // The disc then carries both interfaces: an entry with a Linux program
    // only is warned of, though the makers' tree holds neither interface.
    EXPECT_TRUE(r.sortie.contains("ne s'ouvre que sous Linux")) << r.sortie.toStdString();
    r = lancer(xorriso, {QStringLiteral("-indev"), iso, QStringLiteral("-find"), QStringLiteral("/"),
                         QStringLiteral("-maxdepth"), QStringLiteral("1")});
    EXPECT_TRUE(r.sortie.contains("'/DALMOR.EXE'")) << r.sortie.toStdString();
    EXPECT_TRUE(r.sortie.contains("'/AUTORUN.INF'")) << r.sortie.toStdString();
    // As Windows reads the disc: the Joliet tree, the names as they are, and
    // AUTORUN.INF labelled with the issue.
    r = lancer(xorriso, {QStringLiteral("-read_fs"), QStringLiteral("norock"), QStringLiteral("-indev"), iso, QStringLiteral("-find"), QStringLiteral("/"),
                         QStringLiteral("-maxdepth"), QStringLiteral("1")});
    for (const char* nom : {"'/DALMOR.EXE'", "'/AUTORUN.INF'", "'/LISEZMOI.txt'", "'/zelvo'"})
        EXPECT_TRUE(r.sortie.contains(QLatin1String(nom))) << nom << "\n" << r.sortie.toStdString();
    const QString inf = sortie.filePath(QStringLiteral("AUTORUN.INF"));
    r = lancer(xorriso, {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), iso,
                         QStringLiteral("-extract"), QStringLiteral("/AUTORUN.INF"), inf});
    QFile lu_inf(inf);
    ASSERT_TRUE(lu_inf.open(QIODevice::ReadOnly));
    // The installed AUTORUN.INF has no label line; the copy on the disc gains one for issue 60.
    EXPECT_EQ(lu_inf.readAll(), QByteArray("[autorun]\r\nopen=DALMOR.EXE\r\nlabel=Zelvo 60\r\n"));
}

// What cannot make a sound disc is refused before any work (nothing is
// checked, laid out or written), with what to do, every problem at once.
TEST(Graver, RefusAvantToutTravail)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty())
        GTEST_SKIP() << "xorriso absent";
    const QString atelier = QStringLiteral(DALMOR_ATELIER);
    // quoi names the case in the failure trace, and preparer spoils a fresh tree or install.
    // statut is the expected exit code: 2 for an output path refused, 1 for the others here.
    // attendus are substrings expected on standard error.
    struct Cas {
        const char* quoi;
        std::function<void(Arbre&, Installee&)> preparer;
        const char* image; // in the tree ("arbre:"), else in the output folder
        QStringList options;
        int statut;
        QStringList attendus;
    };
    const std::vector<Cas> cas{
        {.quoi = "l'image dans l'arbre (le disque suivant la graverait)",
         .preparer = [](Arbre&, Installee&) {},
         .image = "arbre:zelvo61.iso",
         .options = {},
         .statut = 2,
         .attendus = {QStringLiteral("irait sur le disque suivant"), QStringLiteral("Écrivez-la hors de ce dossier")}},
        {.quoi = "l'image dans un dossier qui n'existe pas",
         .preparer = [](Arbre&, Installee&) {},
         .image = "absent/zelvo.iso",
         .options = {},
         .statut = 2,
         .attendus = {QStringLiteral("de l'image n'existe pas : créez-le, ou écrivez l'image ailleurs")}},
        {.quoi = "un dossier sans zelvo/",
         .preparer = [](Arbre& a, Installee&) { QDir(a.chemin("zelvo")).removeRecursively(); },
         .image = "zelvo.iso",
         .options = {},
         .statut = 1,
         .attendus = {QStringLiteral("n'a pas de dossier zelvo : donnez la racine du CD")}},
        {.quoi = "une installation sans Qt privé",
         .preparer = [](Arbre&, Installee& i) { QDir(i.racine() + QStringLiteral("/qt")).removeRecursively(); },
         .image = "zelvo.iso",
         .options = {},
         .statut = 1,
         .attendus = {QStringLiteral("n'a pas son Qt privé (il y manque qt/lib/libQt6Core.so.6, "
                                     "qt/plugins/platforms/libqxcb.so, qt/systeme.lst)"),
                      QStringLiteral("-DDALMOR_DISQUE=ON")}},
        {.quoi = "le programme Windows d'un ancien disque",
         .preparer =
             [](Arbre& a, Installee&) {
                 // Interface files at the root of the maker's tree, as an earlier disc left them;
                 // left as they are, they would go on the new disc stale.
                 a.ecrire("DALMOR.EXE", "MZ ancien");
                 a.ecrire("AUTORUN.INF", "[autorun]\r\nopen=DALMOR.EXE\r\n");
             },
         .image = "zelvo.iso",
         .options = {},
         .statut = 1,
         .attendus = {QStringLiteral("AUTORUN.INF et DALMOR.EXE dans"), QStringLiteral("partiraient périmés")}},
        {.quoi = "une installation avec AUTORUN.INF sans DALMOR.EXE",
         .preparer = [](Arbre&, Installee& i) { i.ecrire("AUTORUN.INF", "[autorun]\r\n"); },
         .image = "zelvo.iso",
         .options = {},
         .statut = 1,
         .attendus = {QStringLiteral("a AUTORUN.INF sans DALMOR.EXE")}},
        {.quoi = "un ancien disque dans l'arbre",
         .preparer =
             [](Arbre& a, Installee&) {
                 // Twenty blank sectors whose sector 16 holds an ISO 9660 primary volume
                 // descriptor header: type byte 1, then "CD001", with the volume identifier at
                 // byte 40. The .bin name shows that recognising it does not rest on an .iso
                 // extension.
                 QByteArray iso(20 * 2048, '\0');
                 iso.replace(16 * 2048, 6, "\x01" "CD001");
                 iso.replace(16 * 2048 + 40, 8, "ZELVO_59");
                 a.ecrire("zelvo/archives/disque59.bin", iso);
             },
         .image = "zelvo.iso",
         .options = {},
         .statut = 1,
         .attendus = {QStringLiteral("zelvo/archives/disque59.bin : image d'un disque Zelvo déjà gravé")}},
        {.quoi = "une image plus grande que le support",
         .preparer = [](Arbre& a, Installee&) { a.ecrire("zelvo/gros/video.bin", QByteArray(3 * 1000 * 1000, 'v')); },
         .image = "zelvo.iso",
         .options = {QStringLiteral("--support"), QStringLiteral("cle:2M")},
         .statut = 1,
         .attendus = {QStringLiteral("plus que les 2 Mo du support cle:2M : retirez au moins"),
                      QStringLiteral("--support dvd")}},
    };
    // Each case gets its own tree, install and output folder, so no case's spoiling reaches the
    // next.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Arbre arbre;
        Installee interface;
        QTemporaryDir sortie;
        c.preparer(arbre, interface);
        const QString image = QLatin1String(c.image);
        // The "arbre:" prefix is six characters, dropped by mid(6); the rest is a path inside the
        // maker's tree.
        const QString iso = image.startsWith(QStringLiteral("arbre:")) ? arbre.chemin(image.mid(6)) : sortie.filePath(image);
        const Resultat r = lancer(atelier, QStringList{QStringLiteral("graver"), arbre.racine(), iso,
                                                       QStringLiteral("--interface"), interface.racine()}
                                               + c.options);
        EXPECT_EQ(r.statut, c.statut) << r.erreurs.toStdString();
        // Every refusal opens with this same line, whatever its cause.
        EXPECT_TRUE(r.erreurs.startsWith(QStringLiteral("graver : rien n'a été fait :"))) << r.erreurs.toStdString();
        for (const QString& a : c.attendus)
            EXPECT_TRUE(r.erreurs.contains(a)) << a.toStdString() << "\n" << r.erreurs.toStdString();
        // Findings go to standard output, so empty output means the checker never ran.
        EXPECT_TRUE(r.sortie.isEmpty()) << "the tree was checked: " << r.sortie.toStdString();
        EXPECT_FALSE(QFile::exists(iso));
    }
}

// Burnt into the same folder twice, or with a stale interface file the
// install replaces: the earlier image never reaches the disc.
TEST(Graver, RemplaceParLInterface)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty())
        GTEST_SKIP() << "xorriso absent";
    Arbre arbre;
    Installee interface;
    QTemporaryDir sortie;
    // A stale LISEZMOI at the tree's root and an older image, both in the folder being burnt.
    arbre.ecrire("LISEZMOI.txt", "ancien lisez-moi\n");
    arbre.ecrire("zelvo59.iso", QByteArray(4096, 'i'));
    const QString iso = sortie.filePath(QStringLiteral("zelvo.iso"));
    Resultat r = lancer(QStringLiteral(DALMOR_ATELIER), {QStringLiteral("graver"), arbre.racine(), iso,
                                                         QStringLiteral("--interface"), interface.racine()});
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    // The maker's copy is left off with a note, and the install's copy goes on the disc.
    EXPECT_TRUE(r.erreurs.contains("LISEZMOI.txt de " + arbre.racine() + " laissé : celui de l'interface installée le remplace"))
        << r.erreurs.toStdString();
    // Without --avec-autres, the earlier image ends the list of files left off.
    EXPECT_TRUE(r.erreurs.contains(": zelvo59.iso")) << r.erreurs.toStdString();
    r = lancer(QStandardPaths::findExecutable(QStringLiteral("xorriso")),
               {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), iso, QStringLiteral("-extract"),
                QStringLiteral("/LISEZMOI.txt"), sortie.filePath(QStringLiteral("lu.txt"))});
    QFile lu(sortie.filePath(QStringLiteral("lu.txt")));
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    // The disc carries the install's text, not "ancien lisez-moi".
    EXPECT_EQ(lu.readAll(), QByteArray("Lisez-moi\n"));
}

// Where no interface is installed, the maker is told where to point.
TEST(Graver, SansInterface)
{
    // No skip here: the refusal comes before any image is built, so xorriso is never reached.
    Arbre arbre;
    QTemporaryDir vide, sortie;
    const Resultat r = lancer(QStringLiteral(DALMOR_ATELIER),
                              {QStringLiteral("graver"), arbre.racine(), sortie.filePath(QStringLiteral("x.iso")),
                               QStringLiteral("--interface"), vide.path(), QStringLiteral("--json")});
    // An empty --interface folder gets status 2, and --json puts the reason on standard output as
    // the code "interface-absente".
    EXPECT_EQ(r.statut, 2);
    EXPECT_TRUE(r.erreurs.contains("--interface")) << r.erreurs.toStdString();
    EXPECT_TRUE(r.sortie.contains("\"interface-absente\"")) << r.sortie.toStdString();
}

} // namespace
} // namespace dalmor::atelier
