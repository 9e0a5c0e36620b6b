#include "platform/plateforme_qt.h"

#include "formats/chemins.h"
#include "platform/ouverture.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLocalServer>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>

#include <cstdlib>
#include <unistd.h>

namespace dalmor {

namespace {

constexpr double twips_par_pouce = 1440.0;
constexpr double twips_par_pixel_de_conception = 15.0;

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

} // namespace

QString nom_instance_par_defaut()
{
    return QStringLiteral("dalmor-%1").arg(::getuid());
}

PlateformeQt::PlateformeQt(QString dossier_executable, QString nom_instance)
    : programme_(racine_media(dossier_executable))
    , lecteur_(point_de_montage(dossier_executable))
    , nom_instance_(std::move(nom_instance))
{
}

PlateformeQt::~PlateformeQt() = default;

void PlateformeQt::jouer_son(const QString& chemin)
{
    // Created on first use: a machine without sound never builds it before
    // a sound is asked for, and then only plays nothing.
    if (!son_)
        son_ = std::make_unique<QSoundEffect>();
    son_->stop();
    // Cleared first so the file is read again: every cue is looked up by its
    // path each time, and a file taken away since plays nothing.
    son_->setSource(QUrl());
    const QFileInfo fichier(chemin_natif(chemin));
    if (!fichier.isFile() || !fichier.isReadable())
        return;
    son_->setSource(QUrl::fromLocalFile(fichier.absoluteFilePath()));
    son_->play();
}

void PlateformeQt::ouvrir(const QString& cible, const QString& dossier_travail)
{
    const Ouverture ouverture = choisir_ouverture(cible);
    switch (ouverture.genre) {
    case Ouverture::Rien:
        return;
    case Ouverture::Url:
        QDesktopServices::openUrl(QUrl(ouverture.cible));
        return;
    case Ouverture::Executable:
        // The program itself, no arguments, no shell. A file that only
        // carries the execute bit (common on CDs) but cannot be run goes to
        // the desktop like any document.
        if (QProcess::startDetached(ouverture.cible, {}, dossier_de_travail(dossier_travail)))
            return;
        [[fallthrough]];
    case Ouverture::Bureau:
        QDesktopServices::openUrl(QUrl::fromLocalFile(ouverture.cible));
        return;
    }
}

Reponse PlateformeQt::message(const QString& texte, const QString& titre, Icone icone,
                              Boutons boutons)
{
    QMessageBox boite(icone_qt(icone), titre.isEmpty() ? QStringLiteral("Dalmor") : titre,
                      lignes_de_message(texte),
                      boutons == Boutons::OuiNon ? QMessageBox::Yes | QMessageBox::No
                                                 : QMessageBox::Ok);
    // Text from the CD is shown as written, never read as markup.
    boite.setTextFormat(Qt::PlainText);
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
    // a later one cannot take the same name. The kernel frees the name when
    // the holder ends, however it ends, so nothing stale is ever left.
    if (!serveur_) {
        serveur_ = std::make_unique<QLocalServer>();
        serveur_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
        if (!serveur_->listen(nom_instance_))
            autre_instance_ = serveur_->serverError() == QAbstractSocket::AddressInUseError;
    }
    return autre_instance_;
}

double PlateformeQt::twips_par_pixel() const
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const double ppp = ecran ? ecran->logicalDotsPerInch() : 0.0;
    return ppp > 0.0 ? twips_par_pouce / ppp : twips_par_pixel_de_conception;
}

QSizeF PlateformeQt::ecran_twips() const
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return {};
    return QSizeF(ecran->size()) * twips_par_pixel();
}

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
