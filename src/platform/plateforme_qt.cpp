#include "platform/plateforme_qt.h"

#include "formats/chemins.h"
#include "formats/fichiers.h"
#include "formats/onde.h"
#include "platform/fenetre_systeme.h"
#include "platform/memoire.h"
#include "platform/ouverture.h"
#include "platform/son/son.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <utility>

#include <sys/un.h>
#include <unistd.h>

namespace dalmor {

namespace {

constexpr double twips_par_pouce = 1440.0;
constexpr double twips_par_pixel_de_conception = 15.0;

// Time allowed for a sound to be read and reach the audio device before it
// is heard, on top of its own length.
constexpr int chargement_son_ms = 150;

// Time allowed to the sound thread to let its player go when the program ends.
constexpr int fin_fil_son_ms = 2000;

// The working folder of the process while a launcher is started, so that the
// launched program inherits it rather than ours (the CD's, which it would
// keep busy); ours is given back afterwards.
class DossierCourant {
public:
    explicit DossierCourant(const QString& dossier) : avant_(QDir::currentPath())
    {
        change_ = QDir::setCurrent(dossier);
    }
    ~DossierCourant()
    {
        if (change_)
            QDir::setCurrent(avant_);
    }
    DossierCourant(const DossierCourant&) = delete;
    DossierCourant& operator=(const DossierCourant&) = delete;

private:
    QString avant_;
    bool change_ = false;
};

// What a launched program inherits in place of our standard output and error
// while it is started: /dev/null. Its remarks belong neither in the terminal
// the interface was started from nor in the desktop session's log under our
// name; ours are given back afterwards.
class SortiesMuettes {
public:
    SortiesMuettes()
    {
        const int nul = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nul < 0)
            return;
        for (int i = 0; i < 2; ++i) {
            sauvees_[i] = ::fcntl(STDOUT_FILENO + i, F_DUPFD_CLOEXEC, 3);
            if (sauvees_[i] >= 0)
                ::dup2(nul, STDOUT_FILENO + i);
        }
        ::close(nul);
    }
    ~SortiesMuettes()
    {
        for (int i = 0; i < 2; ++i) {
            if (sauvees_[i] >= 0) {
                ::dup2(sauvees_[i], STDOUT_FILENO + i);
                ::close(sauvees_[i]);
            }
        }
    }
    SortiesMuettes(const SortiesMuettes&) = delete;
    SortiesMuettes& operator=(const SortiesMuettes&) = delete;

private:
    int sauvees_[2] = {-1, -1};
};

struct IconeBoite {
    Icone icone;
    QMessageBox::Icon qt;
};
constexpr IconeBoite icones[] = {
    {Icone::Aucune, QMessageBox::NoIcon},
    {Icone::Avertissement, QMessageBox::Warning},
    {Icone::Erreur, QMessageBox::Critical},
    {Icone::Stop, QMessageBox::Critical},
};

// Room beside a title in a title bar: the window's icon and its three buttons.
constexpr int marge_barre_de_titre = 120;

QMessageBox::Icon icone_qt(Icone icone)
{
    for (const IconeBoite& i : icones)
        if (i.icone == icone)
            return i.qt;
    return QMessageBox::NoIcon;
}

// Message texts break lines with a carriage return, alone or before a line feed.
QString lignes_de_message(QString texte)
{
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texte;
}

// The icon pointer: a small square inside a square, white with black edges
// so it shows on any skin, its hot spot in the middle.
QCursor curseur_icone()
{
    constexpr int cote = 32;
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(7, 7, 18, 18);
        p.setBrush(Qt::white);
        p.drawRect(8, 8, 16, 16);
        p.setBrush(Qt::black);
        p.drawRect(12, 12, 8, 8);
    }
    return QCursor(image, cote / 2, cote / 2);
}

struct FormeCurseur {
    int forme;
    Qt::CursorShape qt;
};
constexpr FormeCurseur formes[] = {
    {0, Qt::ArrowCursor},
    {4, Qt::BitmapCursor}, // drawn by curseur_icone
    {11, Qt::WaitCursor},
    {14, Qt::WhatsThisCursor},
};

struct Substitution {
    const char* famille;
    const char* remplacantes[2];
};
constexpr Substitution substitutions[] = {
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Small Fonts", {"DejaVu Sans", "Liberation Sans"}},
};

// The sound module's full path: beside the program, else (a program of the
// build tree, a test) where it was built.
QString chemin_module_son()
{
    const QString dossier = qs(dossier_de_l_executable());
    for (const char* relatif : modules_son) {
        const QString chemin = dossier + QLatin1Char('/') + QLatin1String(relatif);
        if (QFileInfo(chemin).isFile())
            return chemin;
    }
    return QStringLiteral(DALMOR_MODULE_SON_CONSTRUIT);
}

} // namespace

int largeur_pour_titre(const QString& titre)
{
    // Title bars write in a bold face a little larger than the body's.
    QFont police = QApplication::font();
    police.setBold(true);
    police.setPointSizeF(police.pointSizeF() * 1.2);
    return QFontMetrics(police).horizontalAdvance(titre) + marge_barre_de_titre;
}

QString nom_instance_par_defaut()
{
    return QStringLiteral("dalmor-%1").arg(::getuid());
}

PlateformeQt::PlateformeQt(std::string dossier_executable, QString nom_instance)
    : programme_(racine_media(dossier_executable))
    , lecteur_(point_de_montage(dossier_executable))
    , nom_instance_(std::move(nom_instance))
{
}

PlateformeQt::~PlateformeQt()
{
    if (fil_son_) {
        // The player goes on the thread it was made on.
        QMetaObject::invokeMethod(contexte_son_.get(), [this] {
            son_.reset();
            QThread::currentThread()->quit();
        });
        // The program is ending: a player stuck in the toolkit (a device that
        // never answers) must not keep it alive, invisible and holding the
        // single-instance lock. Past the bound the process ends at once, as
        // nothing of it is left to save.
        if (!fil_son_->wait(QDeadlineTimer(fin_fil_son_ms)))
            std::_Exit(0);
    }
    if (verrou_ >= 0)
        ::close(verrou_);
}

void PlateformeQt::jouer_son(const std::string& chemin)
{
    demande_son_.start();
    const QFileInfo fichier(qs(chemin_natif(chemin)));
    // Every cue is looked up by its path each time: a file taken away since
    // plays nothing, and stops what played.
    fichier_son_ = fichier.isFile() && fichier.isReadable() ? fichier.absoluteFilePath() : QString();
    ++demande_;
    son_fini_ = fichier_son_.isEmpty();
    if (sons_retenus_) {
        son_en_attente_ = true; // the newest cue wins, as ever
        return;
    }
    envoyer_son();
}

void PlateformeQt::retenir_sons() { sons_retenus_ = true; }

void PlateformeQt::liberer_sons()
{
    sons_retenus_ = false;
    if (std::exchange(son_en_attente_, false)) {
        demande_son_.start(); // heard from now on
        envoyer_son();
    }
}

void PlateformeQt::envoyer_son()
{
    const unsigned demande = demande_;
    if (!fil_son_) {
        // The player (Qt Multimedia, in a module of its own) is loaded, made
        // and played on a thread of its own, at the first sound: the caller
        // goes on at once, so the start sound never holds the window back,
        // and the window's thread never waits for the disc to bring the module.
        fil_son_ = std::make_unique<QThread>();
        fil_son_->setObjectName(QStringLiteral("dalmor-son")); // the thread's name, seen by the disc's profiler
        contexte_son_ = std::make_unique<QObject>();
        contexte_son_->moveToThread(fil_son_.get());
        fil_son_->start();
        QMetaObject::invokeMethod(contexte_son_.get(), [this] {
            void* module = ::dlopen(QFile::encodeName(chemin_module_son()).constData(), RTLD_NOW | RTLD_LOCAL);
            const auto creer =
                module ? reinterpret_cast<CreerLecteurSon>(::dlsym(module, entree_module_son)) : nullptr;
            if (!creer)
                return; // a machine without the module plays nothing
            // What the module brought from the disc stays in memory, as the
            // rest of the program does (see the interface's main).
            copier_module_en_memoire(dossier_de_l_executable());
            son_.reset(creer());
            // Only the cue asked for last tells: the end of one it replaced does not.
            son_->suivre([this](bool fini) {
                if (jouee_ == demande_)
                    son_fini_ = fini;
            });
        });
    }
    // In the order asked for; each cue stops the one before.
    QMetaObject::invokeMethod(contexte_son_.get(), [this, demande, f = fichier_son_] {
        jouee_ = demande;
        // The player never sees a file it could not finish reading (cut short,
        // lying about its chunks, or too big): it would wait for the missing
        // bytes forever and every later cue with it. Such a file is silence,
        // checked here rather than on the window's thread, which never waits
        // for the disc.
        if (son_)
            son_->jouer(f.isEmpty() || onde_jouable(ss(f)) ? f : QString());
        else if (demande == demande_)
            son_fini_ = true;
    });
}

void PlateformeQt::attendre_son(int limite_ms)
{
    if (!fil_son_ || fichier_son_.isEmpty())
        return;
    const std::optional<std::string> debut = lire_fichier(ss(fichier_son_), entete_onde_max);
    const std::optional<int> duree = debut ? duree_onde(*debut, QFileInfo(fichier_son_).size()) : std::nullopt;
    const qint64 reste = std::min<qint64>(limite_ms, duree.value_or(0) + chargement_son_ms) - demande_son_.elapsed();
    if (!duree || reste <= 0)
        return;
    if (son_fini_)
        return;
    // The player's thread tells when nothing more is to be heard (played out,
    // an error, or no audio device); until then events and timers go on.
    QEventLoop boucle;
    QTimer borne;
    borne.setSingleShot(true);
    QObject::connect(&borne, &QTimer::timeout, &boucle, &QEventLoop::quit);
    QTimer sonde;
    QObject::connect(&sonde, &QTimer::timeout, &boucle, [&] {
        if (son_fini_)
            boucle.quit();
    });
    sonde.start(10);
    borne.start(static_cast<int>(reste));
    boucle.exec();
}

void PlateformeQt::ouvrir(const std::string& cible, const std::string& dossier_travail)
{
    const Ouverture ouverture = choisir_ouverture(cible);
    const SortiesMuettes muettes;
    switch (ouverture.genre) {
    case Ouverture::Rien:
        return;
    case Ouverture::Url: {
        const DossierCourant dossier(qs(dossier_de_travail(dossier_travail)));
        QDesktopServices::openUrl(QUrl(qs(ouverture.cible)));
        return;
    }
    case Ouverture::Executable:
        // The program itself, no arguments, no shell. A file that only
        // carries the execute bit (common on CDs) but cannot be run goes to
        // the desktop like any document.
        if (QProcess::startDetached(qs(ouverture.cible), {}, qs(dossier_de_travail(dossier_travail))))
            return;
        [[fallthrough]];
    case Ouverture::Bureau: {
        const DossierCourant dossier(qs(dossier_de_travail(dossier_travail)));
        QDesktopServices::openUrl(QUrl::fromLocalFile(qs(ouverture.cible)));
        return;
    }
    }
}

Reponse PlateformeQt::message(const std::string& texte, const std::string& titre, Icone icone,
                              Boutons boutons)
{
    QMessageBox boite(icone_qt(icone), titre.empty() ? QStringLiteral("Dalmor") : qs(titre),
                      lignes_de_message(qs(texte)),
                      boutons == Boutons::OuiNon ? QMessageBox::Yes | QMessageBox::No
                                                 : QMessageBox::Ok);
    // Text from the CD is shown as written, never read as markup.
    boite.setTextFormat(Qt::PlainText);
    // A window manager cuts a title wider than its window, and a short text
    // makes a narrow box: the box is made wide enough for its title.
    if (auto* grille = qobject_cast<QGridLayout*>(boite.layout()))
        grille->addItem(new QSpacerItem(largeur_pour_titre(boite.windowTitle()), 0), grille->rowCount(), 0, 1,
                        grille->columnCount());
    if (boutons == Boutons::OuiNon) {
        boite.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
        boite.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
        boite.setDefaultButton(QMessageBox::Yes);
        boite.setEscapeButton(QMessageBox::No);
    }
    boite.exec();
    if (boutons == Boutons::Ok)
        return Reponse::Ok;
    return boite.clickedButton() == boite.button(QMessageBox::Yes) ? Reponse::Oui : Reponse::Non;
}

bool PlateformeQt::instance_precedente()
{
    // The first instance holds an abstract local socket for its whole life;
    // a later one cannot bind the same name. The kernel frees the name when
    // the holder ends, however it ends, so nothing stale is ever left. A plain
    // socket rather than Qt Network: that library and those it brings would
    // be read from the disc before the first frame.
    if (verrou_ < 0 && !autre_instance_) {
        const QByteArray nom = nom_instance_.toUtf8();
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        // An abstract name: a leading zero byte, then the name, no terminator.
        const size_t n = std::min(size_t(nom.size()), sizeof adresse.sun_path - 1);
        std::memcpy(adresse.sun_path + 1, nom.constData(), n);
        const auto longueur = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), longueur) == 0 && ::listen(fd, 1) == 0) {
                verrou_ = fd;
            } else {
                autre_instance_ = errno == EADDRINUSE;
                ::close(fd);
            }
        }
    }
    return autre_instance_;
}

void PlateformeQt::rendre_instance()
{
    // Closing the socket frees the name at once.
    if (verrou_ >= 0)
        ::close(verrou_);
    verrou_ = -1;
}

double PlateformeQt::twips_par_pixel() const
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const double ppp = ecran ? ecran->logicalDotsPerInch() : 0.0;
    return ppp > 0.0 ? twips_par_pouce / ppp : twips_par_pixel_de_conception;
}

TailleReelle PlateformeQt::ecran_twips() const
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return {};
    return {ecran->size().width() * twips_par_pixel(), ecran->size().height() * twips_par_pixel()};
}

bool PlateformeQt::composition() const { return composition_active(); }

void PlateformeQt::terminer_processus()
{
    std::_Exit(0);
}

QCursor curseur(int forme)
{
    for (const FormeCurseur& f : formes) {
        if (f.forme != forme)
            continue;
        if (f.qt == Qt::BitmapCursor)
            return curseur_icone();
        return QCursor(f.qt);
    }
    return QCursor(Qt::ArrowCursor);
}

void installer_polices()
{
    for (const Substitution& s : substitutions) {
        QStringList noms;
        for (const char* r : s.remplacantes)
            noms << QString::fromLatin1(r);
        QFont::insertSubstitutions(QString::fromLatin1(s.famille), noms);
    }
}

} // namespace dalmor
