#include "atelier/vitrine.h"

#include "catalogue/catalogue.h"
#include "help/aide.h"
#include "platform/plateforme_qt.h"
#include "shell/shapedform.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace dalmor::atelier {

Vitrine::Vitrine(const QString& dossier)
    : plateforme_(dossier)
{
    // The window's own font stand-ins, as the interface installs them.
    installer_polices();
    fenetre_ = std::make_unique<Shapedform>(plateforme_);
    // Laid out and painted as if on screen, without ever reaching one.
    fenetre_->setAttribute(Qt::WA_DontShowOnScreen);
    fenetre_->show();
    attendre();
    // The tools draw each label, row or part of the window themselves when
    // they measure or picture it: the window need not paint itself again at
    // every record it is shown (which took most of their time).
    fenetre_->setUpdatesEnabled(false);
}

Vitrine::~Vitrine() = default;

Contexte& Vitrine::contexte() { return fenetre_->contexte(); }

void Vitrine::attendre() const
{
    // Layout of the list (its scroll bar) and pending repaints.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void Vitrine::choisir_categorie(int secteur)
{
    retablir_liste();
    dalmor::choisir_categorie(contexte(), secteur);
    attendre();
}

QStringList Vitrine::entrees() const
{
    QStringList noms;
    const QListWidget* liste = fenetre_->liste();
    for (int i = 0; i < liste->count(); ++i)
        noms << liste->item(i)->text();
    return noms;
}

void Vitrine::choisir_entree(int index)
{
    // The list's own selection signal runs the click handler, as a click does.
    fenetre_->liste()->setCurrentRow(index);
    attendre();
}

void Vitrine::montrer_aide(EntreeAide entree)
{
    retablir_liste();
    Contexte& ctx = contexte();
    if (ctx.etat.mode_aide != 1)
        entrer_aide(ctx, SourceAide::BoutonAide);
    // Crossing the bare skin on the way writes the home entry first.
    afficher_aide(ctx, EntreeAide::aide_accueil,
                  std::string(indication_bouton));
    if (entree != EntreeAide::aide_accueil)
        afficher_aide(ctx, entree);
    attendre();
}

std::optional<Debordement> Vitrine::debordement(Controle c)
{
    auto* l = qobject_cast<QLabel*>(fenetre_->controle(c));
    if (!l || l->text().isEmpty())
        return std::nullopt;
    // Where the label can be seen, in its own coordinates: its rectangle, cut
    // by its container's.
    const QRect geometrie = l->geometry();
    const QRect visible = (geometrie & l->parentWidget()->rect()).translated(-geometrie.topLeft());

    // The lines, as the label wraps its text, to say what is left to see.
    QString texte = l->text();
    texte.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout mise_en_page(texte, l->font());
    QTextOption option(l->alignment());
    option.setWrapMode(l->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    mise_en_page.setTextOption(option);
    const QRect cadre = l->contentsRect();
    const qreal interligne = QFontMetricsF(l->font()).leading();
    Debordement d;
    d.etiquette = c;
    qreal y = cadre.top() - interligne;
    QStringList textes;
    qreal plus_large = -1;
    qreal haut_ligne = 0;
    mise_en_page.beginLayout();
    for (QTextLine ligne = mise_en_page.createLine(); ligne.isValid(); ligne = mise_en_page.createLine()) {
        ligne.setLineWidth(cadre.width());
        y += interligne;
        ligne.setPosition(QPointF(0, y));
        const QString texte_ligne = l->text().mid(ligne.textStart(), ligne.textLength());
        textes << texte_ligne;
        if (y + ligne.height() <= visible.bottom() + 1)
            d.lignes_visibles = static_cast<int>(textes.size());
        // Centred lines: the widest one reaches furthest out.
        if (ligne.naturalTextWidth() > plus_large) {
            plus_large = ligne.naturalTextWidth();
            d.ligne_rognee = texte_ligne.trimmed();
        }
        haut_ligne = std::max(haut_ligne, ligne.height());
        y += ligne.height();
    }
    mise_en_page.endLayout();
    d.lignes = static_cast<int>(textes.size());

    // The label paints itself, made taller for the time of it: wrapping
    // depends on the width alone, and the lines the window cuts off at the
    // bottom show up below its height. Tall enough for all its lines and
    // two more, no taller: the ink is looked for in every pixel.
    const int hauteur_mesure = std::max(geometrie.height(), static_cast<int>(std::ceil(y + 2 * haut_ligne)) + cadre.top());
    l->resize(geometrie.width(), hauteur_mesure);
    QImage encre(l->size(), QImage::Format_ARGB32_Premultiplied);
    encre.fill(Qt::transparent);
    l->render(&encre, QPoint(), QRegion(), QWidget::DrawChildren);
    l->resize(geometrie.size());
    // Ink is what the eye reads as part of a letter; the faint edge of
    // smoothing a pixel further does not count.
    constexpr int encre_min = 96;
    int gauche = encre.width(), droite = -1, haut = -1, bas = -1;
    const int largeur = encre.width();
    for (int y_px = 0; y_px < encre.height(); ++y_px) {
        const auto* px = reinterpret_cast<const QRgb*>(encre.constScanLine(y_px));
        int premier = 0;
        while (premier < largeur && qAlpha(px[premier]) < encre_min)
            ++premier;
        if (premier == largeur)
            continue;
        int dernier = largeur - 1;
        while (qAlpha(px[dernier]) < encre_min)
            --dernier;
        gauche = std::min(gauche, premier);
        droite = std::max(droite, dernier);
        if (haut < 0)
            haut = y_px;
        bas = y_px;
    }
    const QRect tache = droite < 0 ? QRect() : QRect(QPoint(gauche, haut), QPoint(droite, bas));

    // Ink beyond the sides; a word wider than the label is cut by the
    // label's own edges too.
    const int trop_long = std::max(0, static_cast<int>(std::ceil(plus_large)) - cadre.width());
    if (!tache.isNull())
        d.coupe_cotes = std::max(visible.left() - tache.left(), 0) + std::max(tache.right() - visible.right(), 0) + trop_long;
    if (d.coupe_cotes == 0)
        d.ligne_rognee.clear();
    const bool coupe_en_bas = !tache.isNull() && tache.bottom() > visible.bottom();
    if (!coupe_en_bas && d.coupe_cotes == 0)
        return std::nullopt;
    if (!coupe_en_bas)
        d.lignes_visibles = d.lignes;
    else if (d.lignes_visibles == d.lignes)
        d.lignes_visibles = d.lignes - 1; // the last line is cut in its height
    d.visible = textes.first(d.lignes_visibles).join(QString());
    return d;
}

CoupureListe Vitrine::coupee_dans_liste(int index)
{
    QListWidget* liste = fenetre_->liste();
    const QModelIndex i = liste->model()->index(index, 0);
    if (!i.isValid())
        return CoupureListe::Jamais;
    // The list cuts a name at its edge. The row is drawn again in a list
    // made much wider: any ink past the width the list shows is lost. The
    // list stays wide from one row to the next (laying out a long list
    // again at each change of width would cost more than the rest of the
    // check) and takes back its size before anything else is shown.
    elargir_liste();
    liste->scrollTo(i);
    attendre();
    // A chosen row is drawn in its own style, so both looks are tried; the
    // selection moves without a word to the window's handlers, and comes
    // back as it was.
    const auto raccourcie = [&] {
        const QRect rangee = liste->visualRect(i);
        QImage image(rangee.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        liste->viewport()->render(&image, QPoint(), QRegion(rangee));
        const int debut = largeur_visible_ - rangee.left();
        if (debut >= image.width())
            return false;
        // The row's own background, at its far end.
        const QRgb fond = image.pixel(image.width() - 1, image.height() / 2);
        for (int y = 0; y < image.height(); ++y) {
            const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = std::max(0, debut); x < image.width(); ++x)
                if (px[x] != fond)
                    return true;
        }
        return false;
    };
    QItemSelectionModel* selection = liste->selectionModel();
    const QModelIndexList avant = selection->selectedIndexes();
    const QSignalBlocker silence_liste(liste);
    const QSignalBlocker silence_selection(selection);
    selection->select(i, QItemSelectionModel::ClearAndSelect);
    const bool choisie = raccourcie();
    selection->clearSelection();
    const bool libre = raccourcie();
    for (const QModelIndex& j : avant)
        selection->select(j, QItemSelectionModel::Select);
    if (libre)
        return CoupureListe::Toujours;
    return choisie ? CoupureListe::Choisie : CoupureListe::Jamais;
}

void Vitrine::elargir_liste()
{
    if (taille_liste_.isValid())
        return;
    QListWidget* liste = fenetre_->liste();
    largeur_visible_ = liste->viewport()->width();
    taille_liste_ = liste->size();
    liste->resize(taille_liste_.width() + 4 * largeur_visible_, taille_liste_.height());
    attendre();
}

void Vitrine::retablir_liste() const
{
    if (!taille_liste_.isValid())
        return;
    fenetre_->liste()->resize(taille_liste_);
    taille_liste_ = QSize();
    attendre();
}

int Vitrine::lignes_visibles_liste() const
{
    retablir_liste();
    const QListWidget* liste = fenetre_->liste();
    const int hauteur = liste->count() > 0 ? liste->sizeHintForRow(0) : 0;
    return hauteur > 0 ? std::max(1, liste->viewport()->height() / hauteur) : 1;
}

void Vitrine::faire_defiler_liste(int index)
{
    retablir_liste();
    QListWidget* liste = fenetre_->liste();
    if (QListWidgetItem* item = liste->item(index))
        liste->scrollToItem(item, QAbstractItemView::PositionAtTop);
    attendre();
}

QImage Vitrine::image(const QRect& zone) const
{
    retablir_liste();
    QImage image(zone.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawn whole, its parts with it: a window that does not update
    // leaves them out.
    fenetre_->setUpdatesEnabled(true);
    fenetre_->render(&image, QPoint(), QRegion(zone));
    fenetre_->setUpdatesEnabled(false);
    return image;
}

} // namespace dalmor::atelier
