#include "access/acces.h"

#include "access/fenetre_accessible.h"
#include "parts/focus.h"
#include "parts/lecture.h"
#include "platform/passerelle_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace dalmor {

namespace {

QAccessible::Role role_qt(Partie p)
{
    switch (role_partie(p)) {
    case Role::Etiquette: return QAccessible::StaticText;
    case Role::Image: return QAccessible::Graphic;
    case Role::Liste: return QAccessible::List;
    case Role::Interrupteur: return QAccessible::CheckBox;
    case Role::Bouton: break;
    }
    return QAccessible::Button;
}

// The readers' bridge passes positions as they are, but the screen counts
// device pixels: at a density above one, a box in the window's own pixels is
// scaled to the screen's, and a point from the screen back.
qreal densite(const QWidget* fenetre)
{
    const QWindow* w = fenetre ? fenetre->window()->windowHandle() : nullptr;
    return w ? w->devicePixelRatio() : 1.0;
}

QRect sur_ecran(const QWidget* fenetre, const QRect& dans_la_fenetre)
{
    const QRect global(fenetre->mapToGlobal(dans_la_fenetre.topLeft()), dans_la_fenetre.size());
    const qreal d = densite(fenetre);
    if (qFuzzyCompare(d, 1.0))
        return global;
    return QRectF(QPointF(global.topLeft()) * d, QSizeF(global.size()) * d).toAlignedRect();
}

QPoint depuis_ecran(const QWidget* fenetre, QPoint ecran)
{
    const qreal d = densite(fenetre);
    const QPoint global = qFuzzyCompare(d, 1.0) ? ecran : (QPointF(ecran) / d).toPoint();
    return fenetre->mapFromGlobal(global);
}

// What the window's parts without a widget of their own have in common: a
// child of the window, with no children, valid while the window lives.
class EnfantDeLaFenetre : public QAccessibleInterface {
public:
    explicit EnfantDeLaFenetre(QWidget* fenetre) : fenetre_(fenetre) {}

    bool isValid() const override { return !fenetre_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return fenetre_ ? fenetre_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return fenetre_ ? QAccessible::queryAccessibleInterface(fenetre_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    QPointer<QWidget> fenetre_;
};

// A part of the machine that has no widget of its own (all but the list).
class InterfacePartie : public EnfantDeLaFenetre, public QAccessibleActionInterface {
public:
    InterfacePartie(QWidget* fenetre, FenetreAccessible* f, Partie p) : EnfantDeLaFenetre(fenetre), f_(f), partie_(p)
    {
    }


    QString text(QAccessible::Text t) const override
    {
        if (!fenetre_)
            return {};
        switch (t) {
        case QAccessible::Name: return qs(nom_lu(f_->contexte_lu(), partie_));
        case QAccessible::Description: return qs(description_lue(f_->contexte_lu(), partie_));
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!fenetre_)
            return {};
        return sur_ecran(fenetre_, qrect(boite_partie(f_->contexte_lu(), partie_)));
    }

    QAccessible::Role role() const override { return role_qt(partie_); }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!fenetre_) {
            s.invalid = true;
            return s;
        }
        const Contexte& ctx = f_->contexte_lu();
        const EtatLu e = etat_lu(ctx, partie_);
        const bool a_l_ecran = fenetre_->isVisible() && !fenetre_->isMinimized();
        s.invisible = !a_l_ecran || !e.present;
        s.offscreen = !a_l_ecran;
        s.focusable = e.focalisable;
        s.focused = s.focusable && fenetre_->hasFocus() && f_->partie_focalisee() == partie_;
        if (action_lue(partie_).empty())
            return s;
        s.pressed = e.enfonce;
        s.hotTracked = e.allume;
        if (role_partie(partie_) == Role::Interrupteur) {
            s.checkable = true;
            s.checked = e.coche;
        }
        if (definition(partie_).zone == Zone::Secteur) {
            s.selectable = true;
            s.selected = e.choisi;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface && !action_lue(partie_).empty())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {appuyer(), setFocusAction()}; }
    QString localizedActionName(const QString& action) const override
    {
        return action == appuyer() ? appuyer() : QAccessibleActionInterface::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override
    {
        return action == appuyer() ? text(QAccessible::Name)
                                   : QAccessibleActionInterface::localizedActionDescription(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (!fenetre_)
            return;
        if (action == appuyer() || action == pressAction())
            f_->activer_partie(partie_);
        else if (action == setFocusAction())
            f_->focaliser_partie(partie_);
    }

private:
    QString appuyer() const { return qs(std::string(action_lue(partie_))); }

    FenetreAccessible* f_;
    Partie partie_;
};

// What is said to a reader away from the focus: entering and leaving help
// mode, in help mode the help each part shows as the focus reaches it, and
// what an activation opened. A notification that shows is spoken at once by
// the readers, whatever has the focus; it holds the last text said, and hides
// again at the next change the readers are told of, so that a review of the
// window never ends on a stale one.
class InterfaceAnnonce : public EnfantDeLaFenetre {
public:
    InterfaceAnnonce(QWidget* fenetre, FenetreAccessible* f) : EnfantDeLaFenetre(fenetre), f_(f) {}

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? texte : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Over the record panel, where help mode writes.
        if (!fenetre_)
            return {};
        return sur_ecran(fenetre_, qrect(boite_partie(f_->contexte_lu(), Partie::panneau)));
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !montree || texte.isEmpty() || !fenetre_ || !fenetre_->isVisible();
        return s;
    }

    QString texte;
    bool montree = false;

private:
    FenetreAccessible* f_;
};

// What a reader was last told of a part.
struct Vu {
    bool presente = false;
    QString nom;
    QAccessible::State etat;
};

// The states a reader is told of when they change.
QAccessible::State changes(const QAccessible::State& a, const QAccessible::State& b)
{
    QAccessible::State c;
    c.invisible = a.invisible != b.invisible;
    c.focused = a.focused != b.focused;
    c.pressed = a.pressed != b.pressed;
    c.checked = a.checked != b.checked;
    c.selected = a.selected != b.selected;
    c.hotTracked = a.hotTracked != b.hotTracked;
    return c;
}

bool aucune(const QAccessible::State& c)
{
    return !(c.invisible || c.focused || c.pressed || c.checked || c.selected || c.hotTracked);
}

// The window: its children are the parts a reader finds, in the core's
// reading order, then the notification while it shows. Its other widgets
// (pictures, labels) are the parts' looks, not parts of their own.
class InterfaceFenetre;

// The window interfaces alive, by window.
QHash<const QWidget*, InterfaceFenetre*>& fenetres()
{
    static QHash<const QWidget*, InterfaceFenetre*> f;
    return f;
}

class InterfaceFenetre : public QAccessibleWidget {
public:
    InterfaceFenetre(QWidget* w, FenetreAccessible* f) : QAccessibleWidget(w, QAccessible::Window), f_(f)
    {
        fenetres().insert(w, this);
    }

    ~InterfaceFenetre() override
    {
        detacher();
        fenetres().remove(fenetre_);
    }

    // The window's state is going: no part is read from it any more.
    void detacher()
    {
        f_ = nullptr;
        for (QAccessible::Id& id : ids_)
            if (id) {
                QAccessible::deleteAccessibleInterface(id);
                id = 0;
            }
        if (id_annonce_) {
            QAccessible::deleteAccessibleInterface(id_annonce_);
            id_annonce_ = 0;
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The keyboard focus is on one of its parts, not on the window.
        s.focused = false;
        return s;
    }

    QRect rect() const override
    {
        return widget() ? sur_ecran(widget(), widget()->rect()) : QRect();
    }

    // The parts, then the notification while it shows.
    int childCount() const override { return static_cast<int>(enfants().size()) + (annonce() ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<Partie> e = enfants();
        if (index == static_cast<int>(e.size()))
            return annonce();
        if (index < 0 || index >= static_cast<int>(e.size()))
            return nullptr;
        return interface_partie(e[static_cast<size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        const std::vector<Partie> e = enfants();
        for (size_t i = 0; i < e.size(); ++i)
            if (interface_partie(e[i]) == enfant)
                return static_cast<int>(i);
        if (enfant && enfant == annonce())
            return static_cast<int>(e.size());
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!widget() || !f_)
            return nullptr;
        const QPoint p = depuis_ecran(widget(), QPoint(x, y));
        const std::optional<Partie> partie = partie_lue_en(f_->contexte_lu(), Point{p.x(), p.y()});
        return partie ? interface_partie(*partie) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!f_)
            return nullptr;
        const std::optional<Partie> p = f_->partie_focalisee();
        return p ? interface_partie(*p) : nullptr;
    }

    // Reads every part again and tells the readers what differs from what
    // they were last told.
    void rafraichir()
    {
        en_attente = false;
        if (!widget() || !f_)
            return;
        const Contexte& ctx = f_->contexte_lu();
        nommer_liste();
        for (const DefinitionPartie& d : table_parties()) {
            if (d.id == Partie::liste)
                continue;
            QAccessibleInterface* i = interface_partie(d.id);
            Vu maintenant{etat_lu(ctx, d.id).present, i->text(QAccessible::Name), i->state()};
            Vu& avant = vu_[static_cast<size_t>(d.id)];
            if (base_prise_) {
                if (maintenant.presente != avant.presente) {
                    QAccessibleEvent ev(i, maintenant.presente ? QAccessible::ObjectCreated
                                                              : QAccessible::ObjectDestroyed);
                    QAccessible::updateAccessibility(&ev);
                }
                if (maintenant.presente && maintenant.nom != avant.nom) {
                    QAccessibleEvent ev(i, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&ev);
                }
                if (const QAccessible::State c = changes(avant.etat, maintenant.etat); !aucune(c)) {
                    QAccessibleStateChangeEvent ev(i, c);
                    QAccessible::updateAccessibility(&ev);
                }
            }
            avant = std::move(maintenant);
        }
        // Help mode on or off is said whatever has the focus; on, with the
        // help it shows first.
        const bool aide = en_aide(ctx.etat);
        if (base_prise_ && aide != aide_)
            a_dire_ = qs(annonce_aide(ctx));
        aide_ = aide;
        base_prise_ = true;
        // Each reading says what is new, or takes away what the last one said.
        if (a_dire_.isEmpty())
            retirer_annonce();
        else
            montrer_annonce(std::exchange(a_dire_, QString()));
    }

    // Said with the next reading, after what the same event changed.
    void annoncer(const QString& texte)
    {
        if (!widget() || texte.isEmpty())
            return;
        a_dire_ = texte;
        acces_changement(widget());
    }

private:
    void montrer_annonce(const QString& texte)
    {
        if (!id_annonce_) {
            id_annonce_ = QAccessible::registerAccessibleInterface(new InterfaceAnnonce(widget(), f_));
            QAccessibleEvent cree(QAccessible::accessibleInterface(id_annonce_), QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&cree);
        }
        auto* a = static_cast<InterfaceAnnonce*>(QAccessible::accessibleInterface(id_annonce_));
        a->texte = texte;
        a->montree = true;
        QAccessibleEvent montre(a, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&montre);
    }

    // The notification was heard at the last reading: it leaves the
    // window's children, its text kept for a reader still asking.
    void retirer_annonce()
    {
        auto* a = static_cast<InterfaceAnnonce*>(annonce());
        if (!a)
            return;
        a->montree = false;
        QAccessibleEvent cache(a, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&cache);
    }

public:
    void signaler_focus()
    {
        if (!f_)
            return;
        const std::optional<Partie> p = f_->partie_focalisee();
        if (!p)
            return;
        if (*p != Partie::liste && widget() && widget()->hasFocus()) {
            QAccessibleEvent ev(interface_partie(*p), QAccessible::Focus);
            QAccessible::updateAccessibility(&ev);
        }
        if (*p == Partie::liste)
            signaler_entree();
        // In help mode the focus writes the part's help into the panel: it is
        // said after the part, as the panel shows it (the panel itself reads
        // it as its name), marked as help.
        annoncer(qs(annonce_focus(f_->contexte_lu(), *p)));
    }

    // The list has the focus back: the reader is told its highlighted entry,
    // as when moving through it, not the list alone.
    void signaler_entree()
    {
        QWidget* liste = f_ ? f_->widget_liste() : nullptr;
        QAccessibleInterface* i = liste && liste->hasFocus() ? QAccessible::queryAccessibleInterface(liste) : nullptr;
        const int rang = f_ ? f_->entree_choisie() : -1;
        if (!i || rang < 0 || rang >= i->childCount())
            return;
        QAccessibleEvent ev(liste, QAccessible::Focus);
        ev.setChild(rang);
        QAccessible::updateAccessibility(&ev);
    }

    bool en_attente = false;

private:
    std::vector<Partie> enfants() const
    {
        if (!widget() || !f_)
            return {};
        return parties_lues(f_->contexte_lu());
    }

    // The notification, while it shows.
    QAccessibleInterface* annonce() const
    {
        QAccessibleInterface* a = id_annonce_ ? QAccessible::accessibleInterface(id_annonce_) : nullptr;
        return a && static_cast<InterfaceAnnonce*>(a)->montree ? a : nullptr;
    }

    // The list is a control: its name and description are set on it.
    void nommer_liste() const
    {
        QWidget* liste = f_ ? f_->widget_liste() : nullptr;
        if (!liste)
            return;
        const QString nom = qs(nom_lu(f_->contexte_lu(), Partie::liste));
        if (liste->accessibleName() != nom)
            liste->setAccessibleName(nom);
        const QString description = qs(description_lue(f_->contexte_lu(), Partie::liste));
        if (liste->accessibleDescription() != description)
            liste->setAccessibleDescription(description);
    }

    QAccessibleInterface* interface_partie(Partie p) const
    {
        if (!f_)
            return nullptr;
        if (p == Partie::liste) {
            nommer_liste();
            QWidget* liste = f_->widget_liste();
            return liste ? QAccessible::queryAccessibleInterface(liste) : nullptr;
        }
        const auto k = static_cast<size_t>(p);
        if (!ids_[k]) {
            ids_[k] = QAccessible::registerAccessibleInterface(new InterfacePartie(widget(), f_, p));
        }
        return QAccessible::accessibleInterface(ids_[k]);
    }

    const QWidget* fenetre_ = widget();
    FenetreAccessible* f_;
    mutable std::array<QAccessible::Id, nb_parties> ids_{};
    std::array<Vu, nb_parties> vu_{};
    bool base_prise_ = false;
    bool aide_ = false;
    QString a_dire_;
    QAccessible::Id id_annonce_ = 0;
};

QAccessibleInterface* fabrique(const QString&, QObject* objet)
{
    auto* w = qobject_cast<QWidget*>(objet);
    if (!w || !w->isWindow())
        return nullptr;
    if (auto* f = dynamic_cast<FenetreAccessible*>(w)) {
        auto* i = new InterfaceFenetre(w, f);
        // A first reading once the window is built: what later changes is
        // told against it.
        QTimer::singleShot(0, w, [w] { acces_changement(w); });
        return i;
    }
    return nullptr;
}

InterfaceFenetre* interface_fenetre(QWidget* fenetre)
{
    if (!fenetre || !QAccessible::isActive())
        return nullptr;
    return dynamic_cast<InterfaceFenetre*>(QAccessible::queryAccessibleInterface(fenetre));
}

} // namespace

void installer_acces()
{
    static const bool installe = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    (void)installe;
}

void acces_changement(QWidget* fenetre)
{
    InterfaceFenetre* i = interface_fenetre(fenetre);
    if (!i || i->en_attente)
        return;
    i->en_attente = true;
    QPointer<QWidget> w(fenetre);
    QTimer::singleShot(0, fenetre, [w] {
        if (InterfaceFenetre* i = interface_fenetre(w))
            i->rafraichir();
    });
}

void acces_annonce(QWidget* fenetre, const std::string& texte)
{
    if (texte.empty())
        return;
    if (InterfaceFenetre* i = interface_fenetre(fenetre))
        i->annoncer(qs(texte));
}

void acces_fin(QWidget* fenetre)
{
    if (InterfaceFenetre* i = fenetres().value(fenetre))
        i->detacher();
}

void acces_focus(QWidget* fenetre)
{
    if (!interface_fenetre(fenetre))
        return;
    // After the toolkit's own focus event for the window, which follows a
    // change of focus widget: a reader speaks the last focus it is told of,
    // and that must be the part, never the window.
    QPointer<QWidget> w(fenetre);
    QTimer::singleShot(0, fenetre, [w] {
        if (InterfaceFenetre* i = interface_fenetre(w)) {
            i->signaler_focus();
            acces_changement(w);
        }
    });
}

} // namespace dalmor
