// Damaged CDs on the real window, and launch targets that look like shell
// commands.
//
// Every case of the table starts from a small, sound media tree built here,
// damages it, starts the window offscreen and drives it the way a user would:
// start-up, a category, a record, a launch, a help pass, the banner rotation
// and a banner click. Nothing may crash, no event may hang the window (a step
// taking over a second counts as a hang), and the window must still answer
// afterwards. A watchdog thread unblocks a step stuck on a named pipe and ends
// the process if a step never returns, so that a hang fails the case instead
// of stalling the whole run.

#include "shell/shapedform.h"

#include "banners/banniere.h"
#include "banners/vue_banniere.h"
#include "formats/bornes.h"
#include "catalogue/catalogue.h"
#include "formats/chemins.h"
#include "platform/plateforme_enregistreuse.h"
#include "platform/plateforme_qt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dalmor {
namespace {

// ---------------------------------------------------------------------------
// The sound tree

const QByteArray credit = "Interface CD Zelvo - Orim et Sabu";

QByteArray ini_sain()
{
    return "[Num\xe9ro en cours]\r\nnumero=60\r\n"
           "[cyclage en secondes]\r\nduree=5\r\n"
           "[Auteurs]\r\nCopyright=" + credit + "\r\n"
           "[URL des banni\xe8res]\r\n1=https://www.example.org/\r\n2=root\\zelvo\\web\\index.html\r\n"
           "3=www.example.com\r\n";
}

// Three records; the paths name files of the tree.
QByteArray catalogue_sain(const char* titre)
{
    return QByteArray("Catalogue ") + titre + "\r\n"
           "@Budget Facile\r\nEditions Exemple\r\nS!F100!E!F\r\nD:\\prog\\budget.sh\r\n"
           "\"Tenez vos comptes, simplement.\"\r\n"
           "@Recettes\r\nCuisine SA\r\nF!!O!E\r\nD:\\docs\\recettes\r\nDes recettes\r\n"
           "@Agenda\r\nTemps Libre\r\nD!$20!T!Z\r\nD:\\agenda.html\r\nUn agenda\r\n";
}

// A two-frame, 1x1 animated GIF that loops for ever.
QByteArray gif_anime()
{
    static const char octets[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00"           // screen 1x1, 2-colour table
        "\x00\x00\x00\xff\xff\xff"                      // the table
        "\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"   // loop for ever
        "\x21\xf9\x04\x00\x0a\x00\x00\x00"              // frame 1: 100 ms
        "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"
        "\x21\xf9\x04\x00\x0a\x00\x00\x00"              // frame 2: 100 ms
        "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"
        "\x3b";
    return QByteArray(octets, sizeof octets - 1);
}

QByteArray octets_hasard(qsizetype n, quint32 graine)
{
    QRandomGenerator g(graine);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = static_cast<char>(g.bounded(256));
    return b;
}

// A media tree below some folder: written with native paths ('/').
class Arbre {
public:
    explicit Arbre(QString racine) : racine_(std::move(racine)) {}
    const QString& racine() const { return racine_; }
    std::string brut(const QString& relatif = {}) const
    {
        return QFile::encodeName(relatif.isEmpty() ? racine_ : racine_ + u'/' + relatif).toStdString();
    }

    void ecrire(const QString& relatif, const QByteArray& contenu) const
    {
        const QString chemin = racine_ + u'/' + relatif;
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(chemin);
        ASSERT_EQ(f.write(contenu), contenu.size());
    }
    void dossier(const QString& relatif) const { QDir().mkpath(racine_ + u'/' + relatif); }
    void supprimer(const QString& relatif) const
    {
        const QString chemin = racine_ + u'/' + relatif;
        if (QFileInfo(chemin).isDir())
            QDir(chemin).removeRecursively();
        else
            QFile::remove(chemin);
    }
    void lien(const QString& relatif, const QString& vers) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(vers).constData(), brut(relatif).c_str()), 0);
    }
    void fifo(const QString& relatif) const
    {
        supprimer(relatif);
        ASSERT_EQ(::mkfifo(brut(relatif).c_str(), 0644), 0);
    }
    // A file whose name is raw bytes, valid or not in UTF-8.
    void ecrire_brut(const QString& dossier, const std::string& nom, const QByteArray& contenu) const
    {
        const std::string chemin = brut(dossier) + "/" + nom;
        const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, contenu.constData(), static_cast<size_t>(contenu.size())), contenu.size());
        ::close(fd);
    }
    void dossier_brut(const QString& dossier, const std::string& nom) const
    {
        ASSERT_EQ(::mkdir((brut(dossier) + "/" + nom).c_str(), 0755), 0);
    }

    // The sound tree: configuration, two good catalogues (Vie pratique and
    // Hardware, the one the final check uses), three banners, the sounds
    // folder and a few launch targets.
    void remplir() const
    {
        ecrire("zelvo/interface/interface.ini", ini_sain());
        ecrire("zelvo/interface/txt/text_00.txt", catalogue_sain("Vie pratique"));
        ecrire("zelvo/interface/txt/text_03.txt", catalogue_sain("Hardware"));
        for (const char* nom : {"01_a.gif", "02_b.gif", "03_c.gif"})
            ecrire(QStringLiteral("zelvo/interface/pub/") + QLatin1String(nom), gif_anime());
        dossier("zelvo/interface/sons");
        ecrire("prog/budget.sh", "#!/bin/sh\nexit 0\n");
        ecrire("docs/recettes/lisez-moi.txt", "recettes\n");
        ecrire("agenda.html", "<p>agenda</p>\n");
        ecrire("zelvo/web/index.html", "<p>web</p>\n");
    }

private:
    QString racine_;
};

const QString ini = QStringLiteral("zelvo/interface/interface.ini");
const QString cat = QStringLiteral("zelvo/interface/txt/text_00.txt");
const QString pub = QStringLiteral("zelvo/interface/pub");

// ---------------------------------------------------------------------------
// Read-only media: a tmpfs mounted read-only in a mount namespace of this
// process, so nothing is left mounted whatever happens to the test; without
// the right to mount, the tree loses its write bits instead (which, for root,
// stops no write: the test then only shows that nothing needs one).

bool espace_de_montage_prive()
{
    static const bool ok = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return ok;
}

struct Montage {
    std::string point;
    bool monte = false;
    ~Montage()
    {
        if (monte)
            ::umount2(point.c_str(), MNT_DETACH);
    }
};

// ---------------------------------------------------------------------------
// The watchdog

class Chien {
public:
    Chien() : fil_([this] { veiller(); }) {}
    ~Chien()
    {
        {
            std::lock_guard l(m_);
            fini_ = true;
        }
        cv_.notify_all();
        fil_.join();
    }
    void armer(const std::string& etape, const std::string& racine)
    {
        std::lock_guard l(m_);
        etape_ = etape;
        racine_ = racine;
        debut_ = std::chrono::steady_clock::now();
        arme_ = true;
        cv_.notify_all();
    }
    void desarmer()
    {
        std::lock_guard l(m_);
        arme_ = false;
    }

private:
    // Opening a named pipe for reading waits for a writer: give it one that
    // closes at once, and the reader sees an empty file.
    static void debloquer_tubes(const std::string& racine)
    {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 racine, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_fifo(ec)) {
                const int fd = ::open(it->path().c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    }

    void veiller()
    {
        using namespace std::chrono;
        std::unique_lock l(m_);
        while (!fini_) {
            cv_.wait_for(l, milliseconds(100));
            if (!arme_)
                continue;
            const auto duree = steady_clock::now() - debut_;
            if (duree > milliseconds(1100)) {
                const std::string racine = racine_;
                l.unlock();
                debloquer_tubes(racine);
                l.lock();
            }
            if (arme_ && steady_clock::now() - debut_ > seconds(30)) {
                std::fprintf(stderr, "HANG: step \"%s\" did not return in 30 s\n", etape_.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::string etape_, racine_;
    std::chrono::steady_clock::time_point debut_;
    bool arme_ = false;
    bool fini_ = false;
    std::thread fil_;
};

// ---------------------------------------------------------------------------
// The cases

enum class Issue {
    Fenetre,      // the window opens and is driven
    FinDemarrage, // start-up ends at the credit check: no window
};

struct Preparation {
    Arbre& arbre;
    QTemporaryDir& temp;   // the case's own folder, holding the tree
    Montage& montage;
    QString& programme;    // media root as the platform reports it
    QString& lecteur;      // drive root as the platform reports it
    bool& plafond_memoire; // cap the address space while the window runs
};

struct Cas {
    const char* nom;
    void (*abimer)(Preparation&);
    Issue issue = Issue::Fenetre;
    // Entries the damaged Vie pratique catalogue lists; -1: not looked at.
    int entrees = 3;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

// ---- configuration file

void ini_absent(Preparation& p) { p.arbre.supprimer(ini); }
void ini_vide(Preparation& p) { p.arbre.ecrire(ini, {}); }
void ini_dossier(Preparation& p)
{
    p.arbre.supprimer(ini);
    p.arbre.dossier(ini + "/Auteurs");
}
void ini_tube(Preparation& p) { p.arbre.fifo(ini); }
void ini_binaire(Preparation& p) { p.arbre.ecrire(ini, octets_hasard(64 * 1024, 1)); }
void ini_binaire_avec_credit(Preparation& p)
{
    p.arbre.ecrire(ini, octets_hasard(32 * 1024, 2) + "\r\n[Auteurs]\r\nCopyright=" + credit + "\r\n"
                            + octets_hasard(32 * 1024, 3));
}
void ini_ligne_1mo(Preparation& p)
{
    // A 1 MB line of text before the sections, and 1 MB values.
    const QByteArray long_texte(1024 * 1024, 'A');
    QByteArray b = long_texte + "\r\n" + ini_sain();
    b.replace("numero=60", "numero=" + QByteArray(1024 * 1024, '7'));
    b.replace("duree=5", "duree=" + QByteArray(1024 * 1024, '5'));
    b.replace("1=https://www.example.org/", "1=https://www.example.org/" + long_texte);
    p.arbre.ecrire(ini, b);
}
void ini_1mo_sans_fin_de_ligne(Preparation& p)
{
    p.arbre.ecrire(ini, QByteArray(1024 * 1024, '[') + "Auteurs]Copyright=" + credit);
}
void ini_octets_nuls(Preparation& p)
{
    QByteArray b = ini_sain();
    b.replace("numero=60", QByteArray("numero=6\0" "0", 10));
    b.replace("[cyclage", QByteArray("\0\0\0\r\n[cyclage", 14));
    b.replace("1=https", QByteArray("1=\0https", 8));
    b.prepend(QByteArray(4096, '\0') + "\r\n");
    b.append(QByteArray(4096, '\0'));
    p.arbre.ecrire(ini, b);
}
void ini_valeurs_absurdes(Preparation& p)
{
    p.arbre.ecrire(ini, "[Num\xe9ro en cours]\r\nnumero=\"\r\n"
                        "[cyclage en secondes]\r\nduree=-1e308\r\nduree=nan\r\n"
                        "[Auteurs]\r\nCopyright=" + credit + "\r\n"
                        "[URL des banni\xe8res]\r\n1=root\r\n2=root\\\r\n3=\r\n1=\x01\x02\xff\r\n"
                        "=\r\n[\r\n]\r\n");
}

// ---- catalogue files

void cat_absent(Preparation& p) { p.arbre.supprimer(cat); }
void cat_vide(Preparation& p) { p.arbre.ecrire(cat, {}); }
void cat_dossier(Preparation& p)
{
    p.arbre.supprimer(cat);
    p.arbre.dossier(cat);
}
void cat_tube(Preparation& p) { p.arbre.fifo(cat); }
void cat_lien_vers_un_peripherique(Preparation& p)
{
    // A link to an endless device: reading it whole never ends. The address
    // space of the test is capped for this case, so that a reader that tries
    // anyway fails its allocation instead of taking the machine's memory.
    p.arbre.supprimer(cat);
    p.arbre.lien(cat, "/dev/zero");
    p.plafond_memoire = true;
}
void cat_binaire(Preparation& p) { p.arbre.ecrire(cat, octets_hasard(256 * 1024, 4)); }
void cat_octets_nuls(Preparation& p)
{
    QByteArray b = catalogue_sain("Vie pratique");
    b.replace("@Recettes", QByteArray("@Rec\0ettes", 10));
    b.replace("S!F100!E!F", QByteArray("S!F1\0" "00!E!F", 11));
    b.replace("D:\\prog", QByteArray("D:\\\0prog", 8));
    p.arbre.ecrire(cat, QByteArray(1000, '\0') + b + QByteArray(1000, '\0'));
}
void cat_guillemet_ouvert(Preparation& p)
{
    p.arbre.ecrire(cat, "Catalogue\r\n@Ouvert\r\nAuteur\r\nS!F10!E!F\r\nD:\\prog\\budget.sh\r\n"
                        "\"Une description sans fin\r\n@Suivant\r\nA\r\nF!!O!E\r\nD:\\x\r\nB\r\n"
                        + QByteArray(10000, 'x'));
}
void cat_50mo_creux(Preparation& p)
{
    // The records, then a hole up to 50 MB that reads as NUL bytes.
    p.arbre.ecrire(cat, catalogue_sain("Vie pratique"));
    ASSERT_EQ(::truncate(p.arbre.brut(cat).c_str(), 50 * 1024 * 1024), 0);
}
void cat_50mo_lignes(Preparation& p)
{
    // The records, then 50 MB of text lines without any entry.
    QByteArray ligne(62, 'x');
    ligne += "\r\n";
    p.arbre.ecrire(cat, catalogue_sain("Vie pratique") + ligne.repeated(50 * 1024 * 1024 / ligne.size()));
}
void cat_fiches_coupees(Preparation& p)
{
    p.arbre.ecrire(cat, "Catalogue\r\n@Un\r\nAuteur\r\n@Deux\r\n@Trois\r\nA\r\nS!F1\r\n@Quatre\r\nA\r\nS\r\nD:");
}
void cat_arobases(Preparation& p)
{
    p.arbre.ecrire(cat, QByteArray("@\r\n").repeated(5000));
}
void cat_100000_entrees(Preparation& p)
{
    QByteArray b = "Catalogue\r\n";
    b.reserve(8 * 1024 * 1024);
    for (int i = 0; i < 100000; ++i)
        b += "@Entree " + QByteArray::number(i) + "\r\nAuteur\r\nS!F100!E!F\r\nD:\\prog\\budget.sh\r\nTexte\r\n";
    p.arbre.ecrire(cat, b);
}

// ---- banner folder

void pub_absent(Preparation& p) { p.arbre.supprimer(pub); }
void pub_vide(Preparation& p)
{
    p.arbre.supprimer(pub);
    p.arbre.dossier(pub);
}
void pub_est_un_fichier(Preparation& p)
{
    p.arbre.supprimer(pub);
    p.arbre.ecrire(pub, gif_anime());
}
void pub_500_fichiers(Preparation& p)
{
    for (int i = 0; i < 500; ++i)
        p.arbre.ecrire(pub + QStringLiteral("/b%1.gif").arg(i, 3, 10, QLatin1Char('0')),
                       i % 5 ? gif_anime() : QByteArray("pas une image"));
}
void pub_sous_dossiers(Preparation& p)
{
    QString profond = pub + "/00_profond.gif";
    for (int i = 0; i < 40; ++i)
        profond += QStringLiteral("/d%1.gif").arg(i);
    p.arbre.dossier(profond);
    p.arbre.ecrire(profond + "/cache.gif", gif_anime());
    p.arbre.dossier(pub + "/000");
    p.arbre.dossier(pub + "/AAA.GIF");
}
void pub_fichiers_points(Preparation& p)
{
    for (const char* nom : {".cache.gif", "..gif", "...", ".gif", ". ", ".DS_Store"})
        p.arbre.ecrire(pub + '/' + QLatin1String(nom), gif_anime());
}
void pub_boucle_de_liens(Preparation& p)
{
    p.arbre.lien(pub + "/00a.gif", "00b.gif");
    p.arbre.lien(pub + "/00b.gif", "00a.gif");
    p.arbre.lien(pub + "/00c.gif", "00c.gif");
    p.arbre.lien(pub + "/00parent", "..");
    p.arbre.lien(pub + "/00ici.gif", ".");
    p.arbre.lien(pub + "/00absent.gif", "nulle/part.gif");
}
void pub_non_images(Preparation& p)
{
    p.arbre.ecrire(pub + "/00_texte.gif", "Ceci n'est pas une image\r\n");
    p.arbre.ecrire(pub + "/00_vide.gif", {});
    p.arbre.ecrire(pub + "/00_bruit.gif", octets_hasard(100 * 1024, 5));
    p.arbre.ecrire(pub + "/00_lisezmoi.txt", "texte\n");
    p.arbre.ecrire(pub + "/00_script.sh", "#!/bin/sh\n");
    p.arbre.ecrire(pub + "/00_faux.png", "GIF89a" + octets_hasard(1000, 6));
    p.arbre.fifo(pub + "/00_tube.gif");
}
void pub_gif_tronques(Preparation& p)
{
    const QByteArray g = gif_anime();
    for (qsizetype n : {3, 6, 10, 13, 19, 30, 45, 60})
        p.arbre.ecrire(pub + QStringLiteral("/00_%1.gif").arg(n, 2, 10, QLatin1Char('0')), g.left(n));
    // A screen of 65535 x 65535 pixels announced by a 20-byte file.
    p.arbre.ecrire(pub + "/00_geant.gif", QByteArray("GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff;", 20));
    // A frame placed beyond its screen, cut in its image data.
    QByteArray grand = g;
    grand[0x2f] = '\xff';
    p.arbre.ecrire(pub + "/00_cadre.gif", grand.left(grand.size() - 4));
}

// ---- names and file systems

void noms_non_utf8(Preparation& p)
{
    p.arbre.ecrire_brut(pub, "\xff\xfe.gif", gif_anime());
    p.arbre.ecrire_brut(pub, "caf\xe9.gif", gif_anime());
    p.arbre.ecrire_brut(pub, "\xc3(.gif", "pas une image");
    p.arbre.dossier_brut(pub, "\xed\xa0\x80.gif");
    p.arbre.ecrire_brut("zelvo/interface/txt", "text_00.txt\xff", catalogue_sain("faux"));
    p.arbre.ecrire_brut("zelvo/interface/txt", "TEXT_01\xff.TXT", catalogue_sain("faux"));
    p.arbre.ecrire_brut("zelvo/interface/txt", "\x80\x81\x82", catalogue_sain("faux"));
    p.arbre.ecrire_brut("zelvo/interface", "interface.ini\xff", ini_sain());
    p.arbre.ecrire_brut("zelvo", "\xff", "x");
    // The record's target lies in a folder whose name is not UTF-8.
    p.arbre.dossier_brut("", "prog\xff");
    QByteArray b = catalogue_sain("Vie pratique");
    b.replace("D:\\prog\\budget.sh", "D:\\prog\xff\\budget.sh");
    p.arbre.ecrire(cat, b);
}
void noms_en_majuscules(Preparation& p)
{
    // A CD authored on a system that ignores letter case.
    const QString r = p.arbre.racine();
    ASSERT_TRUE(QDir(r).rename("zelvo", "tmp"));
    ASSERT_TRUE(QDir(r).rename("tmp", "ZELVO"));
    ASSERT_TRUE(QDir(r).rename("ZELVO/interface", "ZELVO/Interface"));
    ASSERT_TRUE(QFile::rename(r + "/ZELVO/Interface/interface.ini", r + "/ZELVO/Interface/INTERFACE.INI"));
    ASSERT_TRUE(QFile::rename(r + "/ZELVO/Interface/txt/text_00.txt", r + "/ZELVO/Interface/txt/TEXT_00.TXT"));
    ASSERT_TRUE(QDir(r).rename("ZELVO/Interface/pub", "ZELVO/Interface/PUB"));
}
void racine_accents_espaces(Preparation& p)
{
    const QString ailleurs = p.temp.path() + QStringLiteral("/CD Zelvo n°60 été [1]; $(x) `y`");
    ASSERT_TRUE(QDir().rename(p.arbre.racine(), ailleurs));
    p.arbre = Arbre(ailleurs);
    p.programme = ailleurs;
}
void racine_non_utf8(Preparation& p)
{
    // The whole CD below a folder whose name cannot be decoded (an old
    // Latin-1 disc label) and holds a backslash: the platform names it by a
    // path that reaches it.
    const std::string ailleurs = QFile::encodeName(p.temp.path()).toStdString() + "/ZELVO_\xe9T\xe9\\cd\xff";
    ASSERT_EQ(::rename(p.arbre.brut().c_str(), ailleurs.c_str()), 0);
    p.programme = qs(chemin_fidele(ailleurs));
    p.arbre = Arbre(p.programme);
}
void lecture_seule(Preparation& p)
{
    const QString point = p.temp.path() + QStringLiteral("/cdrom");
    QDir().mkpath(point);
    p.montage.point = QFile::encodeName(point).toStdString();
    if (espace_de_montage_prive()
        && ::mount("dalmor-cd", p.montage.point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m") == 0) {
        p.montage.monte = true;
        Arbre cd(point);
        cd.remplir();
        ASSERT_EQ(::mount(nullptr, p.montage.point.c_str(), nullptr,
                          MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr),
                  0);
        ASSERT_NE(::mkdir((p.montage.point + "/essai").c_str(), 0755), 0) << "still writable";
        p.arbre = cd;
        // The root of a drive, as the platform reports it.
        p.programme = point + u'/';
        p.lecteur = point + u'/';
    } else {
        std::fprintf(stderr, "note: cannot mount here; the tree loses its write bits instead\n");
        const std::string cmd = "chmod -R a-w '" + p.arbre.brut() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
}

// One case may damage several things at once.
void tout_a_la_fois(Preparation& p)
{
    ini_octets_nuls(p);
    noms_non_utf8(p);
    cat_fiches_coupees(p);
    pub_boucle_de_liens(p);
    pub_gif_tronques(p);
    p.arbre.supprimer("zelvo/interface/sons");
}

void rien(Preparation&) {}

const Cas cas[] = {
    {"intact", rien},
    // configuration file
    {"ini_absent", ini_absent, Issue::FinDemarrage},
    {"ini_vide", ini_vide, Issue::FinDemarrage},
    {"ini_dossier", ini_dossier, Issue::FinDemarrage},
    {"ini_tube_nomme", ini_tube, Issue::FinDemarrage},
    {"ini_binaire", ini_binaire, Issue::FinDemarrage},
    {"ini_binaire_avec_credit", ini_binaire_avec_credit},
    {"ini_ligne_1mo", ini_ligne_1mo},
    {"ini_1mo_sans_fin_de_ligne", ini_1mo_sans_fin_de_ligne, Issue::FinDemarrage},
    {"ini_octets_nuls", ini_octets_nuls},
    {"ini_valeurs_absurdes", ini_valeurs_absurdes},
    // catalogue files
    {"catalogue_absent", cat_absent, Issue::Fenetre, 0},
    {"catalogue_vide", cat_vide, Issue::Fenetre, 0},
    {"catalogue_dossier", cat_dossier, Issue::Fenetre, 0},
    {"catalogue_tube_nomme", cat_tube, Issue::Fenetre, 0},
    {"catalogue_lien_vers_dev_zero", cat_lien_vers_un_peripherique, Issue::Fenetre, 0},
    {"catalogue_binaire", cat_binaire, Issue::Fenetre, -1},
    {"catalogue_octets_nuls", cat_octets_nuls},
    {"catalogue_guillemet_ouvert", cat_guillemet_ouvert, Issue::Fenetre, 1},
    {"catalogue_50mo_creux", cat_50mo_creux},
    {"catalogue_50mo_lignes", cat_50mo_lignes},
    {"catalogue_fiches_coupees", cat_fiches_coupees, Issue::Fenetre, -1},
    {"catalogue_arobases_seules", cat_arobases, Issue::Fenetre, -1},
    // The list holds the first entries only.
    {"catalogue_100000_entrees", cat_100000_entrees, Issue::Fenetre, static_cast<int>(bornes::entrees_max)},
    // banner folder
    {"bannieres_absentes", pub_absent},
    {"bannieres_dossier_vide", pub_vide},
    {"bannieres_fichier_au_lieu_du_dossier", pub_est_un_fichier},
    {"bannieres_500_fichiers", pub_500_fichiers},
    {"bannieres_sous_dossiers", pub_sous_dossiers},
    {"bannieres_fichiers_points", pub_fichiers_points},
    {"bannieres_boucle_de_liens", pub_boucle_de_liens},
    {"bannieres_non_images", pub_non_images},
    {"bannieres_gif_tronques", pub_gif_tronques},
    // names and file systems
    {"noms_non_utf8", noms_non_utf8},
    {"noms_en_majuscules", noms_en_majuscules},
    {"racine_accents_espaces", racine_accents_espaces},
    {"racine_non_utf8_et_barre_inverse", racine_non_utf8},
    {"lecture_seule", lecture_seule},
    {"tout_a_la_fois", tout_a_la_fois, Issue::Fenetre, -1},
};

// ---------------------------------------------------------------------------
// Driving the window

constexpr QPoint secteur_vie_pratique{545, 362};
constexpr QPoint secteur_hardware{643, 362};
constexpr QPoint bouton_central{592, 426};
constexpr QPoint roue[] = {{560, 490}, {520, 455}, {515, 403}, {543, 358}, {593, 341},
                           {643, 362}, {668, 407}, {592, 426}, {620, 300}};

// The hang bound of one event: a damaged tree must never block the window
// (a pipe read, a file without end). Speed itself is measured by the
// benchmarks; this bound only tells a hang from a slow, loaded or
// instrumented build.
constexpr qint64 borne_ms = 10000;

class CdAbime : public ::testing::TestWithParam<Cas> {
protected:
    QTemporaryDir temp;
    Arbre arbre{temp.path() + QStringLiteral("/cd")};
    Montage montage;
    QString programme = arbre.racine();
    QString lecteur = QStringLiteral("/");
    PlateformeEnregistreuse plateforme;
    std::unique_ptr<Shapedform> f;
    Chien chien;
    QStringList lentes;
    QString plus_lente;
    qint64 plus_lente_ms = -1;

    std::optional<rlimit> limite_avant;

    // Room for a few hundred megabytes more than the test uses now.
    void plafonner_memoire()
    {
        rlimit avant{};
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &avant), 0);
        limite_avant = avant;
        rlimit plafond = avant;
        plafond.rlim_cur = taille_virtuelle() + 768ull * 1024 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &plafond), 0);
    }
    static unsigned long long taille_virtuelle()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(0).toULongLong() * static_cast<unsigned long long>(::getpagesize());
    }

    // Bytes this process has read so far, from the kernel's count.
    static qint64 octets_lus()
    {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& l : io.readAll().split('\n'))
            if (l.startsWith("rchar:"))
                return l.mid(6).trimmed().toLongLong();
        return 0;
    }

    void TearDown() override
    {
        // For whoever tunes the readers: where each tree costs most.
        if (plus_lente_ms >= 0)
            std::printf("slowest event: %s, %lld ms\n", qPrintable(plus_lente), static_cast<long long>(plus_lente_ms));
        if (f)
            f->hide();
        f.reset();
        if (limite_avant)
            ::setrlimit(RLIMIT_AS, &*limite_avant);
        if (montage.monte) {
            ::umount2(montage.point.c_str(), MNT_DETACH);
            montage.monte = false;
        }
        // Some names cannot be spelt through the toolkit, and some folders
        // lost their write bits: remove the raw tree here.
        const std::string brut = QFile::encodeName(temp.path()).toStdString();
        std::system(("chmod -R u+w '" + brut + "' 2>/dev/null").c_str());
        std::error_code ec;
        std::filesystem::remove_all(brut, ec);
    }

    template <typename F> qint64 etape(const char* nom, F&& action)
    {
        chien.armer(nom, QFile::encodeName(temp.path()).toStdString());
        QElapsedTimer t;
        t.start();
        action();
        QCoreApplication::processEvents();
        const qint64 ms = t.elapsed();
        chien.desarmer();
        if (ms > borne_ms)
            lentes << QStringLiteral("%1 (%2 ms)").arg(QLatin1String(nom)).arg(ms);
        if (ms > plus_lente_ms) {
            plus_lente_ms = ms;
            plus_lente = QLatin1String(nom);
        }
        return ms;
    }

    QWidget* sous(QPoint p)
    {
        QWidget* w = f->childAt(p);
        return w ? w : f.get();
    }
    void cliquer(QPoint p)
    {
        QWidget* w = sous(p);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(f.get(), p));
    }
    void survoler(QPoint p)
    {
        QWidget* w = sous(p);
        QTest::mouseMove(w, w->mapFrom(f.get(), p));
    }
    QPoint centre_de(Controle c) { return f->controle(c)->mapTo(f.get(), f->controle(c)->rect().center()); }
    QString texte(Controle c) { return static_cast<QLabel*>(f->controle(c))->text(); }
    void touche(Qt::Key k) { QTest::keyClick(f->liste(), k); }
};

TEST_P(CdAbime, TheWindowSurvivesAndStaysUsable)
{
    const Cas& c = GetParam();
    arbre.remplir();
    bool plafond = false;
    Preparation prep{arbre, temp, montage, programme, lecteur, plafond};
    c.abimer(prep);
    if (HasFatalFailure())
        return;

    plateforme.programme = ss(programme);
    plateforme.lecteur = ss(lecteur);
    const qint64 lus_avant = octets_lus();
    if (plafond)
        plafonner_memoire();
    f = std::make_unique<Shapedform>(plateforme);

    bool demarre = false;
    etape("start-up", [&] { demarre = f->Form_Load(); });

    if (c.issue == Issue::FinDemarrage) {
        EXPECT_FALSE(demarre);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(qs(plateforme.journal),
                  QStringList({"message erreur |  | Le fichier interface.ini du CD Zelvo est absent ou a "
                               "été modifié.",
                               "fin"}));
        EXPECT_TRUE(lentes.isEmpty()) << qPrintable(lentes.join(", "));
        return;
    }
    ASSERT_TRUE(demarre) << qPrintable(qs(plateforme.journal).join('\n'));
    ASSERT_TRUE(f->isVisible());
    QListWidget* liste = f->liste();

    // A category.
    etape("press on a sector", [&] { cliquer(secteur_vie_pratique); });
    EXPECT_EQ(texte(Controle::Label_categorie), QStringLiteral("Vie pratique"));
    EXPECT_TRUE(f->controle(Controle::Picture4)->isVisible());
    if (c.entrees >= 0) {
        EXPECT_EQ(liste->count(), c.entrees);
    }

    // A record, by the pointer and by the keys.
    etape("list click", [&] {
        if (liste->count() > 0)
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(liste->item(0)).center());
        else
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->viewport()->rect().center());
    });
    etape("arrow down", [&] { touche(Qt::Key_Down); });
    etape("arrow up", [&] { touche(Qt::Key_Up); });

    // A launch, by the centre button and by Enter.
    etape("centre press", [&] { cliquer(bouton_central); });
    etape("Enter", [&] { touche(Qt::Key_Return); });
    etape("double click", [&] {
        if (liste->count() > 0)
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {},
                               liste->visualItemRect(liste->item(0)).center());
    });
    for (const QString& l : qs(plateforme.lignes(ss("ouvrir"))))
        EXPECT_TRUE(l.startsWith("ouvrir " + programme) || l.startsWith("ouvrir  |")) << qPrintable(l);

    // A help pass.
    etape("F1", [&] { touche(Qt::Key_F1); });
    EXPECT_EQ(f->etat().mode_aide, 1);
    for (QPoint p : roue)
        etape("move over the wheel", [&] { survoler(p); });
    etape("move over the list", [&] { survoler(centre_de(Controle::List1)); });
    etape("move over the panel", [&] { survoler(centre_de(Controle::zone_texte)); });
    etape("move over the banner", [&] { survoler(centre_de(Controle::Picture9)); });
    etape("F1 again", [&] { touche(Qt::Key_F1); });
    EXPECT_EQ(f->etat().mode_aide, 0);

    // The banners go round more than once, then one is clicked.
    QTimer* rotation = f->minuterie(Minuterie::Timer1);
    for (int i = 0; i < 2 * nb_max_pub + 1; ++i)
        etape("banner tick", [&] { ASSERT_TRUE(QMetaObject::invokeMethod(rotation, "timeout")); });
    plateforme.journal.clear();
    etape("banner click", [&] { cliquer(centre_de(Controle::Picture9)); });
    EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), 1) << "the click reached the strip";

    // Still usable: a sound category fills the list, help still toggles.
    etape("press on another sector", [&] { cliquer(secteur_hardware); });
    EXPECT_EQ(texte(Controle::Label_categorie), QStringLiteral("Hardware"));
    EXPECT_EQ(liste->count(), 3);
    etape("list click on the sound catalogue", [&] {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(2)).center());
    });
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Agenda"));
    etape("F1 once more", [&] { touche(Qt::Key_F1); });
    EXPECT_EQ(f->etat().mode_aide, 1);
    etape("Esc", [&] { touche(Qt::Key_Escape); });
    EXPECT_EQ(f->etat().mode_aide, 0);
    EXPECT_TRUE(f->isVisible());

    if (plafond) {
        EXPECT_LT(octets_lus() - lus_avant, 64 * 1024 * 1024) << "a media file was read without end";
    }
    EXPECT_TRUE(lentes.isEmpty()) << "events over " << borne_ms << " ms: " << qPrintable(lentes.join(", "));
}

INSTANTIATE_TEST_SUITE_P(Arbres, CdAbime, ::testing::ValuesIn(cas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

// The sound tree shows what the broken ones are measured against.
TEST(CdSain, TheSoundTreeShowsEverything)
{
    QTemporaryDir temp;
    Arbre arbre(temp.path());
    arbre.remplir();
    PlateformeEnregistreuse plateforme;
    plateforme.programme = ss(arbre.racine());
    Shapedform f(plateforme);
    ASSERT_TRUE(f.Form_Load());
    choisir_categorie(f.contexte(), 4);
    EXPECT_EQ(f.liste()->count(), 3);
    EXPECT_EQ(f.etat().nb_pub, 3);
    EXPECT_TRUE(f.etat().fichier_pub.ends_with("01_a.gif")) << f.etat().fichier_pub;
    // The GIF built here decodes: the strip plays it, from right after the
    // window's first frame (from a CD, its file and the GIF reader would
    // otherwise be read ahead of the window).
    const auto* vue = static_cast<const VueBanniere*>(f.controle(Controle::Gif89a1));
    EXPECT_EQ(vue->film(), nullptr) << "the banner came before the first frame";
    ASSERT_TRUE(QTest::qWaitFor([&] { return vue->film() != nullptr; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vue->image().isNull(); }, 2000));
    f.hide();
}

// Found while scripting the real executable: a press on the skin must leave
// the keyboard with the list, so that Enter and the arrows still act on it
// after the centre button was pressed (the window itself takes no focus).
TEST(CdSain, KeysStillReachTheListAfterACentrePress)
{
    QTemporaryDir temp;
    Arbre arbre(temp.path());
    arbre.remplir();
    PlateformeEnregistreuse plateforme;
    plateforme.programme = ss(arbre.racine());
    Shapedform f(plateforme);
    ASSERT_TRUE(f.Form_Load());
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto cliquer = [&](QPoint p) {
        QWidget* w = f.childAt(p);
        if (!w)
            w = &f;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(&f, p));
    };
    cliquer(secteur_vie_pratique);
    ASSERT_EQ(QApplication::focusWidget(), f.liste());
    cliquer(bouton_central);
    EXPECT_EQ(QApplication::focusWidget(), f.liste());
    plateforme.journal.clear();
    QWidget* clavier = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(clavier, Qt::Key_Return);
    EXPECT_EQ(qs(plateforme.lignes(ss("ouvrir"))).size(), 1) << "Enter after a centre press launches the record";
    f.hide();
}

// ---------------------------------------------------------------------------
// Launch targets that look like shell commands, with the real platform.
//
// Each target names, literally, an executable script of the tree that only
// appends a line to its own mark file. Were a target ever read as a command
// line, the commands it spells (touch, id) would run: they are trapped by
// scripts of the same names put first in PATH, and the file the injected
// touch names must never appear.

struct Cible {
    const char* marque; // mark file of the literal script
    QString nom;        // the file name below p/, as the target spells it
};

class LancementSur : public ::testing::Test {
protected:
    // Short: banner targets keep 49 characters only.
    QTemporaryDir temp{QStringLiteral("/tmp/dl-XXXXXX")};
    QString T = temp.path();
    QString possede = T + QStringLiteral("/o"); // what the injected touch would create
    QByteArray path_avant = qgetenv("PATH");
    QString dossier_avant = QDir::currentPath();
    std::vector<Cible> cibles;

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        cibles = {
            {"point-virgule", QStringLiteral("x; touch ") + possede},
            {"substitution", QStringLiteral("$(touch ") + possede + u')'},
            {"apostrophes-inverses", QStringLiteral("`id`")},
            {"tiret", QStringLiteral("-x")},
            {"tube", QStringLiteral("x | touch ") + possede},
        };
        QDir().mkpath(T + "/m");
        for (const Cible& c : cibles)
            script(T + "/p/" + c.nom, marque(c.marque));
        // The traps.
        for (const char* commande : {"touch", "id", "xdg-open", "sh", "bash"})
            script(T + "/t/" + QLatin1String(commande), marque(QByteArray("piege-") + commande));
        qputenv("PATH", QFile::encodeName(T + "/t") + ':' + path_avant);
    }
    void TearDown() override
    {
        qputenv("PATH", path_avant);
        QDir::setCurrent(dossier_avant);
    }

    QByteArray marque(const QByteArray& nom) const { return QFile::encodeName(T + "/m/") + nom; }
    static void script(const QString& chemin, const QByteArray& marque)
    {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(chemin);
        // Builtins only: nothing looked up in PATH.
        f.write("#!/bin/sh\necho \"$0\" >> '" + marque + "'\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther));
    }
    // Lines in each mark file.
    QMap<QString, int> marques() const
    {
        QMap<QString, int> m;
        for (const QString& nom : QDir(T + "/m").entryList(QDir::Files)) {
            QFile f(T + "/m/" + nom);
            if (f.open(QIODevice::ReadOnly))
                m[nom] = static_cast<int>(f.readAll().count('\n'));
        }
        return m;
    }
    // Waits for the detached scripts to leave their marks.
    bool attendre(const QMap<QString, int>& attendues)
    {
        return QTest::qWaitFor([&] { return marques() == attendues; }, 5000);
    }
};

TEST_F(LancementSur, TargetsOpenOnlyTheFileTheyNameLiterally)
{
    // The catalogue: one record per target, below the media root.
    QByteArray catalogue = "Catalogue\r\n";
    for (size_t i = 0; i < cibles.size(); ++i)
        catalogue += "@Cible " + QByteArray::number(qulonglong(i)) + "\r\nAuteur\r\nS!F10!E!F\r\nD:\\p\\"
                     + QFile::encodeName(cibles[i].nom) + "\r\nTexte\r\n";
    // The banner targets: the same files by their absolute paths, through
    // the drive-root form, and relative to the current folder.
    struct Banniere {
        QString valeur;
        const char* marque;
    };
    std::vector<Banniere> bannieres;
    for (const Cible& c : cibles)
        bannieres.push_back({T + "/p/" + c.nom, c.marque});
    QString sous_racine = T.mid(1);
    sous_racine.replace(u'/', u'\\');
    bannieres.push_back({"root\\" + sous_racine + "\\p\\`id`", "apostrophes-inverses"});
    bannieres.push_back({"root\\" + sous_racine + "\\p\\x; touch " + possede, "point-virgule"});
    bannieres.push_back({QStringLiteral("-x"), "tiret"});
    bannieres.push_back({QStringLiteral("$(touch ") + possede + u')', "substitution"});
    QByteArray ini = "[Auteurs]\r\nCopyright=" + credit + "\r\n[cyclage en secondes]\r\nduree=5\r\n"
                     "[URL des banni\xe8res]\r\n";
    for (size_t k = 0; k < bannieres.size(); ++k) {
        ASSERT_LE(bannieres[k].valeur.size(), 49) << qPrintable(bannieres[k].valeur);
        ini += QByteArray::number(qulonglong(k + 1)) + '=' + QFile::encodeName(bannieres[k].valeur) + "\r\n";
    }
    Arbre arbre(T);
    arbre.ecrire("zelvo/interface/interface.ini", ini);
    arbre.ecrire("zelvo/interface/txt/text_00.txt", catalogue);
    for (size_t k = 0; k < bannieres.size(); ++k)
        arbre.ecrire(QStringLiteral("zelvo/interface/pub/%1.gif").arg(k + 1, 2, 10, QLatin1Char('0')), gif_anime());
    // Relative targets resolve against the current folder.
    ASSERT_TRUE(QDir::setCurrent(T + "/p"));

    // A message box would wait for ever offscreen: none is expected.
    QStringList boites;
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* b = qobject_cast<QMessageBox*>(w))
                boites << b->text();
            w->close();
        }
    });
    garde.start(100);

    const QString instance = QStringLiteral("dalmor-test-lancement-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate());
    PlateformeQt plateforme(ss(T), instance);
    Shapedform f(plateforme);
    ASSERT_TRUE(f.Form_Load());
    // The banners turn by hand below: each click then knows its key.
    QTimer* rotation = f.minuterie(Minuterie::Timer1);
    rotation->stop();
    auto cliquer = [&](QPoint p) {
        QWidget* w = f.childAt(p);
        if (!w)
            w = &f;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(&f, p));
    };

    cliquer(secteur_vie_pratique);
    QListWidget* liste = f.liste();
    ASSERT_EQ(liste->count(), static_cast<int>(cibles.size()));

    QMap<QString, int> attendues;
    for (size_t i = 0; i < cibles.size(); ++i) {
        const QString m = QLatin1String(cibles[i].marque);
        const QPoint ligne = liste->visualItemRect(liste->item(static_cast<int>(i))).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne);
        ASSERT_EQ(qs(f.etat().chemin_lancement), T + "\\p\\" + cibles[i].nom);
        cliquer(bouton_central);
        ++attendues[m];
        EXPECT_TRUE(attendre(attendues)) << "centre press on " << cibles[i].marque;
        QTest::keyClick(liste, Qt::Key_Return);
        ++attendues[m];
        EXPECT_TRUE(attendre(attendues)) << "Enter on " << cibles[i].marque;
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ligne);
        ++attendues[m];
        EXPECT_TRUE(attendre(attendues)) << "double click on " << cibles[i].marque;
    }

    const QPoint bande = f.controle(Controle::Picture9)->mapTo(&f, f.controle(Controle::Picture9)->rect().center());
    ASSERT_EQ(f.etat().nb_pub, static_cast<int>(bannieres.size()));
    for (const Banniere& b : bannieres) {
        cliquer(bande);
        ++attendues[QLatin1String(b.marque)];
        EXPECT_TRUE(attendre(attendues)) << "banner click on " << qPrintable(b.valeur);
        ASSERT_TRUE(QMetaObject::invokeMethod(rotation, "timeout"));
    }

    // Late starters would show up here.
    QTest::qWait(500);
    EXPECT_EQ(marques(), attendues);
    EXPECT_FALSE(QFileInfo::exists(possede)) << "the injected command ran";
    EXPECT_TRUE(boites.isEmpty()) << qPrintable(boites.join(" / "));
    f.hide();
}

} // namespace
} // namespace dalmor
