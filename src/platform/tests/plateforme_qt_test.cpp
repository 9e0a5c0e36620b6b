/*
 * Google tests for the Qt platform layer. Each test builds a PlateformeQt over a temporary tree or
 * the temp folder, with a lock name unique to this process. The tests check the folder roots and
 * the single-instance lock, including across a child process that reruns this same binary filtered
 * to a helper test. They also check sound cues without an audio device, and how ouvrir starts
 * programs without a shell or hands other targets to desktop handlers recorded by Bureau. The rest
 * cover message boxes answered by a timer, screen measures, cursor shapes and font substitutes.
 * Launched scripts run asynchronously, so their results are read back from a marker file polled by
 * attendre_fichier.
 */
#include "platform/plateforme_qt.h"

#include "formats/chemins.h"
#include "platform/ouverture.h"
#include "platform/testing/arbre_temporaire.h"
#include "platform/testing/impression_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

using namespace dalmor;
using dalmor::test::ArbreTemporaire;

namespace {

// A lock name of the test's own, so that a running interface or another
// test process never meets it.
QString nom_de_test(const char* quoi)
{
    // For example, pid 4321 and "sons" give "dalmor-test-4321-sons". The pid keeps concurrent test
    // runs apart, and quoi keeps tests within one run apart.
    return QStringLiteral("dalmor-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(quoi);
}

// Runs a local event loop for ms milliseconds so queued timers and callbacks get processed; the
// single-shot timer quits that loop.
void laisser_tourner(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// Waits (bounded, not timed) until the file exists with some content.
QByteArray attendre_fichier(const QString& chemin)
{
    // At most 1000 tries 20 ms apart, so about 20 s, then empty. Requiring a trailing newline
    // skips a file the script has created but not finished writing; every marker script here ends
    // its output with a newline.
    for (int i = 0; i < 1000; ++i) {
        QFile f(chemin);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray contenu = f.readAll();
            if (contenu.endsWith('\n'))
                return contenu;
        }
        QThread::msleep(20);
    }
    return {};
}

TEST(PlateformeQt, DossierProgrammeEtRacineDuLecteur)
{
    ArbreTemporaire arbre;
    // The trailing slash is passed on purpose: dossier_programme must come back without it. The
    // "/" case below shows the root keeps its separator.
    PlateformeQt p(arbre.racine() + "/", nom_de_test("dossiers"));
    EXPECT_EQ(p.dossier_programme(), arbre.racine());
    EXPECT_EQ(p.racine_lecteur(), point_de_montage(arbre.racine()));
    PlateformeQt racine("/", nom_de_test("dossiers"));
    EXPECT_EQ(racine.dossier_programme(), "/");
    EXPECT_EQ(racine.racine_lecteur(), "/");
}

TEST(PlateformeQt, InstancePrecedenteDansLeMemeProcessus)
{
    const QString nom = nom_de_test("meme");
    auto premiere = std::make_unique<PlateformeQt>(ss(QDir::tempPath()), nom);
    EXPECT_FALSE(premiere->instance_precedente());
    EXPECT_FALSE(premiere->instance_precedente()); // asking again changes nothing
    {
        PlateformeQt seconde(ss(QDir::tempPath()), nom);
        // A second object with the same name, made while the first lives, finds the name taken.
        EXPECT_TRUE(seconde.instance_precedente());
    }
    // Destroying the first releases the name, so the next instance counts as the first again.
    premiere.reset();
    PlateformeQt suivante(ss(QDir::tempPath()), nom);
    EXPECT_FALSE(suivante.instance_precedente());
    // nothing written where a lock file would go
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/" + nom));
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + "/" + nom));
}

TEST(PlateformeQt, InstanceRendueLibereLeNomAussitot)
{
    // The first instance lives on (its exit cue playing) once it gave its claim up.
    const QString nom = nom_de_test("rendue");
    PlateformeQt premiere(ss(QDir::tempPath()), nom);
    EXPECT_FALSE(premiere.instance_precedente());
    // rendre_instance releases the name while the object itself stays alive.
    premiere.rendre_instance();
    PlateformeQt suivante(ss(QDir::tempPath()), nom);
    EXPECT_FALSE(suivante.instance_precedente());
    PlateformeQt troisieme(ss(QDir::tempPath()), nom);
    // troisieme finds the claim now held by suivante.
    EXPECT_TRUE(troisieme.instance_precedente());
    premiere.rendre_instance(); // given up twice: nothing of the new holder's is touched
    PlateformeQt quatrieme(ss(QDir::tempPath()), nom);
    EXPECT_TRUE(quatrieme.instance_precedente());
}

// Run in a child process by the next test: holds the lock until killed.
TEST(PlateformeQt, AideTientLInstance)
{
    // The variable is set only by InstanceTueeNeLaissePasDeTrace, so a normal run skips this
    // helper.
    const QByteArray nom = qgetenv("DALMOR_TEST_TENIR_INSTANCE");
    if (nom.isEmpty())
        GTEST_SKIP() << "helper of InstanceTueeNeLaissePasDeTrace, run in a child process";
    PlateformeQt p(ss(QDir::tempPath()), QString::fromUtf8(nom));
    // The parent waits for one of these two words. The flush is needed because stdout is a pipe
    // and the child is killed, so buffered output would never be written.
    std::puts(p.instance_precedente() ? "deja" : "pret");
    std::fflush(stdout);
    // Keeps the claim alive far longer than the parent needs; the parent ends it with a kill.
    QThread::sleep(120);
}

TEST(PlateformeQt, InstanceTueeNeLaissePasDeTrace)
{
    const QString nom = nom_de_test("tuee");
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DALMOR_TEST_TENIR_INSTANCE", nom);
    // The child needs no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    enfant.setProcessEnvironment(env);
    // Reruns this very test executable, limited to the helper test.
    enfant.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=PlateformeQt.AideTientLInstance"});
    ASSERT_TRUE(enfant.waitForStarted());
    QByteArray sortie;
    // Collects output until a word appears, the child stops, or 30 s pass with no new data.
    while (!sortie.contains("pret") && !sortie.contains("deja") && enfant.waitForReadyRead(30000))
        sortie += enfant.readAllStandardOutput();
    ASSERT_TRUE(sortie.contains("pret")) << sortie.toStdString();

    PlateformeQt pendant(ss(QDir::tempPath()), nom);
    EXPECT_TRUE(pendant.instance_precedente());

    enfant.kill(); // SIGKILL: no clean-up runs in the child
    enfant.waitForFinished();
    PlateformeQt apres(ss(QDir::tempPath()), nom);
    // A killed holder leaves nothing that still claims the name.
    EXPECT_FALSE(apres.instance_precedente());
}

// A tiny 16-bit PCM wave file.
std::string onde()
{
    // 800 samples of 16-bit silence make 1600 data bytes, which is 0.1 s at 8000 Hz.
    const quint32 echantillons = 800;
    QByteArray donnees(echantillons * 2, '\0');
    QByteArray w;
    auto u32 = [&w](quint32 v) { char b[4]; qToLittleEndian(v, b); w.append(b, 4); };
    auto u16 = [&w](quint16 v) { char b[2]; qToLittleEndian(v, b); w.append(b, 2); };
    w += "RIFF";
    // The RIFF size counts the 36 header bytes after this field plus the data: 36 + 1600 = 1636.
    u32(36 + donnees.size());
    w += "WAVEfmt ";
    // fmt chunk: size 16, PCM format 1, one channel, 8000 Hz, byte rate 16000 (8000 × 2), block
    // align 2, 16 bits per sample.
    u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    w += "data";
    u32(donnees.size());
    return (w + donnees).toStdString();
}

// Without an audio device (as on a build machine), with missing and broken
// files, in quick succession: no crash, no hang, nothing shown.
TEST(PlateformeQt, SonsSansFauteNiAttente)
{
    ArbreTemporaire arbre;
    arbre.ecrire("zelvo/interface/sons/tick.wav", onde());
    // A RIFF tag followed by junk, standing for a broken sound file.
    arbre.ecrire("zelvo/interface/sons/casse.wav", "RIFF\x01\x02garbage");
    PlateformeQt p(arbre.racine(), nom_de_test("sons"));
    // The path uses the CD's backslashes and upper case, while the tree on disk is lower case;
    // "Tick.wav" below differs in case too.
    const std::string sons = arbre.racine() + "\\ZELVO\\interface\\sons\\";
    for (const char* f : {"Tick.wav", "absent.wav", "casse.wav", "tick.wav", "tick.wav"})
        p.jouer_son(sons + f);
    laisser_tourner(300);
    p.jouer_son(sons + "absent.wav");
    p.jouer_son(std::string());
    laisser_tourner(100);
    // No error box or other window was opened by any of these cues.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
    // The wait for a cue ends, whatever the cue: a sound nobody can hear, a
    // broken file, a missing one, none.
    for (const char* f : {"tick.wav", "casse.wav", "absent.wav"}) {
        p.jouer_son(sons + f);
        // Each wait is capped at 2000 ms and must return for every kind of cue.
        p.attendre_son(2000);
    }
    p.attendre_son(2000);
}

// A program with a hostile name, started through ouvrir, writes where it
// ran; any command hidden in its name would leave a file "owned".
TEST(PlateformeQt, OuvrirLanceLeProgrammeSansShell)
{
    ArbreTemporaire arbre;
    const QString travail = qs(arbre.dossier("Travail"));
    const QString marque = qs(arbre.racine() + "/marque");
    // Every part of this name would run touch if a shell parsed the command line.
    const std::string nom = "$(touch owned); `touch owned` | touch owned -x";
    // The script writes its physical working folder into the marker file.
    const QString prog = qs(arbre.ecrire("progs/" + nom, "#!/bin/sh\npwd -P > '" + ss(marque) + "'\n"));
    QFile::setPermissions(prog, QFile::permissions(prog) | QFile::ExeOwner);
    // Records whether ~/owned already existed, so the last check compares instead of demanding
    // absence.
    const bool owned_maison = QFileInfo::exists(QDir::homePath() + "/owned");

    PlateformeQt p(arbre.racine(), nom_de_test("ouvrir"));
    // The path is CD-style, with different case and backslashes; the working folder "travail" must
    // still resolve to the "Travail" folder created above.
    p.ouvrir(arbre.racine() + "\\PROGS\\" + nom, arbre.racine() + "\\travail");
    EXPECT_EQ(attendre_fichier(marque).trimmed(),
              QFile::encodeName(QFileInfo(travail).canonicalFilePath()));

    QFile::remove(marque);
    // "c:\\" names nothing on Linux, and the expected folder is then the home folder.
    p.ouvrir(ss(prog), "c:\\");
    EXPECT_EQ(attendre_fichier(marque).trimmed(),
              QFile::encodeName(QFileInfo(QDir::homePath()).canonicalFilePath()));

    for (const QString& d : {travail, qs(arbre.racine()), qs(arbre.racine() + "/progs"), QDir::currentPath()})
        EXPECT_FALSE(QFileInfo::exists(d + "/owned")) << d.toStdString();
    EXPECT_EQ(QFileInfo::exists(QDir::homePath() + "/owned"), owned_maison);
}

// A record written for Windows names its installer "setup.exe": the
// interface's launch runs the Linux installer beside it, in the home folder,
// and never hands the Windows file to the desktop.
TEST(PlateformeQt, LancerUnProgrammeWindowsLanceSonVoisinLinux)
{
    ArbreTemporaire arbre;
    const QString marque = qs(arbre.racine() + "/marque");
    // Only the MZ bytes of a Windows executable; this file must never be run or opened.
    arbre.ecrire("jardin/setup.exe", std::string("MZ\x90\0", 4));
    // Writes the working folder, then $0, so the test sees both where it ran and that setup.sh was
    // the file run.
    const QString linux_ = qs(arbre.ecrire("jardin/setup.sh", "#!/bin/sh\n{ pwd -P; echo \"$0\"; } > '" + ss(marque) + "'\n"));
    QFile::setPermissions(linux_, QFile::permissions(linux_) | QFile::ExeOwner);

    PlateformeQt p(arbre.racine(), nom_de_test("voisin"));
    lancer_fichier(p, arbre.racine() + "\\JARDIN\\Setup.EXE");
    const QList<QByteArray> lignes = attendre_fichier(marque).trimmed().split('\n');
    ASSERT_EQ(lignes.size(), 2) << attendre_fichier(marque).toStdString();
    EXPECT_EQ(lignes[0], QFile::encodeName(QFileInfo(QDir::homePath()).canonicalFilePath()));
    EXPECT_EQ(lignes[1], QFile::encodeName(linux_));
}

// A launched program writes nothing where the interface writes: its standard
// output and error are /dev/null, and ours are ours again afterwards.
TEST(PlateformeQt, LeProgrammeLanceNHeritePasDeNosSorties)
{
    ArbreTemporaire arbre;
    const QString marque = qs(arbre.racine() + "/sorties");
    // The script reads where its descriptors 1 and 2 point through /proc and writes both into the
    // marker.
    const QString prog = qs(arbre.ecrire("progs/sorties",
                                         "#!/bin/sh\no=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2)\n"
                                         "printf '%s\\n%s\\n' \"$o\" \"$e\" > '"
                                             + ss(marque) + "'\n"));
    QFile::setPermissions(prog, QFile::permissions(prog) | QFile::ExeOwner);
    // Matching inode and device before and after show that descriptors 1 and 2 point at the same
    // files again.
    struct stat avant[2], apres[2];
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::fstat(1 + i, &avant[i]), 0);

    PlateformeQt p(arbre.racine(), nom_de_test("sorties"));
    p.ouvrir(ss(prog), "c:\\");
    EXPECT_EQ(attendre_fichier(marque), "/dev/null\n/dev/null\n");
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(::fstat(1 + i, &apres[i]), 0);
        EXPECT_EQ(apres[i].st_ino, avant[i].st_ino) << "fd " << 1 + i;
        EXPECT_EQ(apres[i].st_dev, avant[i].st_dev) << "fd " << 1 + i;
    }
}

// Stands in for the desktop's handlers: records what would be opened.
class Bureau : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the slot by its name "ouvrir", so it must stay declared as a slot.
    Bureau()
    {
        for (const char* schema : {"file", "http", "mailto"})
            QDesktopServices::setUrlHandler(schema, this, "ouvrir");
    }
    // Unregistering keeps later tests from reaching a destroyed object.
    ~Bureau() override
    {
        for (const char* schema : {"file", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(schema);
    }
    QList<QUrl> ouverts;
public slots:
    void ouvrir(const QUrl& url) { ouverts << url; }
};

TEST(PlateformeQt, OuvrirPasseParLeBureauSaufLesProgrammes)
{
    ArbreTemporaire arbre;
    const QString doc = qs(arbre.ecrire("docs/lisez-moi.txt", "texte"));
    // a document carrying the execute bit, as files on many CDs do: it
    // cannot be run, so the desktop opens it
    const QString faux_prog = qs(arbre.ecrire("docs/notes.txt", "echo owned > owned\n"));
    QFile::setPermissions(faux_prog, QFile::permissions(faux_prog) | QFile::ExeOwner);
    const QString dossier = qs(arbre.dossier("Photos"));
    const QString prog = qs(arbre.ecrire("progs/vrai.sh", "#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(prog, QFile::permissions(prog) | QFile::ExeOwner);

    Bureau bureau;
    PlateformeQt p(arbre.racine(), nom_de_test("bureau"));
    p.ouvrir("http://www.zelvo.example/abonnement", "c:\\");
    p.ouvrir("mailto:redaction@zelvo.example", "c:\\");
    p.ouvrir(arbre.racine() + "\\DOCS\\Lisez-moi.txt", "c:\\");
    p.ouvrir(ss(faux_prog), "c:\\");
    p.ouvrir(arbre.racine() + "\\photos\\", "c:\\");
    // A real executable is started, not given to the desktop, so it is missing from the expected
    // list.
    p.ouvrir(ss(prog), "c:\\");
    // An empty target, a missing file and a name starting with a NUL byte all reach no handler.
    p.ouvrir(std::string(), "c:\\");
    p.ouvrir(arbre.racine() + "/absent/setup.exe", "c:\\");
    p.ouvrir(std::string(1, '\0') + ss(doc), "c:\\");
    const QList<QUrl> attendus = {
        QUrl("http://www.zelvo.example/abonnement"), QUrl("mailto:redaction@zelvo.example"),
        QUrl::fromLocalFile(doc), QUrl::fromLocalFile(faux_prog), QUrl::fromLocalFile(dossier),
    };
    EXPECT_EQ(bureau.ouverts, attendus);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

// One box: the inputs, the button the timer clicks, and the text, title, icon and answer the box
// must show and return.
struct CasMessage {
    QString texte;
    QString titre;
    Icone icone;
    Boutons boutons;
    QMessageBox::StandardButton clic;
    QString texte_vu;
    QString titre_vu;
    QMessageBox::Icon icone_vue;
    Reponse reponse;
};

TEST(PlateformeQt, BoitesDeMessage)
{
    const CasMessage cas[] = {
        {"Le CD Zelvo a déjà été lancé", "L'interface est déjà lancée", Icone::Avertissement,
         Boutons::Ok, QMessageBox::Ok, "Le CD Zelvo a déjà été lancé", "L'interface est déjà lancée",
         QMessageBox::Warning, Reponse::Ok},
        {"absent ou <b>modifié</b>", "", Icone::Erreur, Boutons::Ok, QMessageBox::Ok,
         "absent ou <b>modifié</b>", "Dalmor", QMessageBox::Critical, Reponse::Ok},
        {"ligne 1\rligne 2\rligne 3", "Installation", Icone::Stop, Boutons::OuiNon, QMessageBox::No,
         "ligne 1\nligne 2\nligne 3", "Installation", QMessageBox::Critical, Reponse::Non},
        {"a\r\nb", "t", Icone::Aucune, Boutons::OuiNon, QMessageBox::Yes, "a\nb", "t",
         QMessageBox::NoIcon, Reponse::Oui},
    };
    PlateformeQt p(ss(QDir::tempPath()), nom_de_test("message"));
    for (const CasMessage& c : cas) {
        QString texte, titre;
        // These starting values differ from every expected one, so a box that never appeared fails
        // the checks.
        QMessageBox::Icon icone = QMessageBox::Information;
        Qt::TextFormat format = Qt::AutoText;
        QStringList boutons;
        int largeur = 0;
        QTimer minuterie;
        minuterie.setInterval(10);
        // message blocks in its own modal loop, so a timer running inside that loop reads and
        // answers the box.
        QObject::connect(&minuterie, &QTimer::timeout, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite)
                return;
            // Stopped first so the box is read and clicked only once.
            minuterie.stop();
            texte = boite->text();
            titre = boite->windowTitle();
            icone = boite->icon();
            format = boite->textFormat();
            largeur = boite->width();
            for (QAbstractButton* b : boite->buttons())
                boutons << b->text();
            boite->button(c.clic)->click();
        });
        minuterie.start();
        const Reponse r = p.message(ss(c.texte), ss(c.titre), c.icone, c.boutons);
        EXPECT_EQ(r, c.reponse) << c.texte.toStdString();
        EXPECT_EQ(texte, c.texte_vu);
        EXPECT_EQ(titre, c.titre_vu);
        EXPECT_EQ(icone, c.icone_vue);
        EXPECT_EQ(format, Qt::PlainText);
        // The box must be wide enough that its title is not cut.
        EXPECT_GE(largeur, dalmor::largeur_pour_titre(c.titre_vu)) << "title cut: " << c.titre_vu.toStdString();
        EXPECT_EQ(boutons.size(), c.boutons == Boutons::OuiNon ? 2 : 1);
        if (c.boutons == Boutons::OuiNon) {
            EXPECT_TRUE(boutons.contains("&Oui"));
            EXPECT_TRUE(boutons.contains("&Non"));
        }
    }
}

TEST(PlateformeQt, MesuresDeLEcran)
{
    PlateformeQt p(ss(QDir::tempPath()), nom_de_test("ecran"));
    const QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    // A twip is 1/1440 inch, so twips per pixel is 1440 / dpi; at 96 dpi that gives 15.
    EXPECT_DOUBLE_EQ(p.twips_par_pixel() * ecran->logicalDotsPerInch(), 1440.0);
    // the headless screen of the tests has the design density
    ASSERT_DOUBLE_EQ(ecran->logicalDotsPerInch(), 96.0);
    EXPECT_DOUBLE_EQ(p.twips_par_pixel(), 15.0);
    EXPECT_EQ(p.ecran_twips(), (TailleReelle{ecran->size().width() * p.twips_par_pixel(), ecran->size().height() * p.twips_par_pixel()}));
}

TEST(Curseur, FormesDuPointeur)
{
    EXPECT_EQ(curseur(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(curseur(11).shape(), Qt::WaitCursor);
    EXPECT_EQ(curseur(14).shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(curseur(99).shape(), Qt::ArrowCursor);
    const QCursor icone = curseur(4);
    EXPECT_EQ(icone.shape(), Qt::BitmapCursor);
    const QImage image = icone.pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    // The pointer's hot spot is the centre of the image.
    EXPECT_EQ(icone.hotSpot(), QPoint(image.width() / 2, image.height() / 2));
    // an opaque square inside a square, transparent around it
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(9, image.height() / 2), QColor(Qt::white));
}

TEST(Polices, SubstitutionsDesPolicesDeConception)
{
    // The substitutions have to be installed before Qt resolves any of these families.
    installer_polices();
    // Qt keeps substitutes in lower case
    EXPECT_EQ(QFont::substitutes("MS Sans Serif"), QStringList({"liberation sans", "dejavu sans"}));
    EXPECT_EQ(QFont::substitutes("times new roman"),
              QStringList({"liberation serif", "dejavu serif"}));
    EXPECT_EQ(QFont::substitutes("Small Fonts").value(0), "dejavu sans");
    // fonts-liberation and fonts-dejavu-core are part of the set-up
    EXPECT_EQ(QFontInfo(QFont("MS Sans Serif")).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QFont("Times New Roman")).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(QFont("Small Fonts")).family(), "DejaVu Sans");
}

} // namespace

#include "plateforme_qt_test.moc"
