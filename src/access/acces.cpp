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
#include <vector>

namespace dalmor {

namespace {

// The one action of every button of the machine.
const QString appuyer = QStringLiteral("Appuyer");

bool presente(const Contexte& ctx, Partie p) { return focalisable(p, en_aide(ctx.etat)) || etat_lu(ctx, p).expose; }

QAccessible::Role role_qt(Partie p)
{
    switch (role_partie(p)) {
    case Role::Etiquette: return QAccessible::StaticText;
    case Role::Image: return QAccessible::Graphic;
    case Role::Liste: return QAccessible::List;
    case Role::Bouton: break;
    }
    // Help is a switch, on or off: a reader says which.
    return p == Partie::aide ? QAccessible::CheckBox : QAccessible::Button;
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
        // In help mode the help is said as the panel shows it, once.
        case QAccessible::Description: return en_aide(f_->contexte_lu().etat) ? QString() : qs(description_lue(partie_));
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!fenetre_)
            return {};
        const QRect b = qrect(boite_partie(f_->contexte_lu(), partie_));
        return QRect(fenetre_->mapToGlobal(b.topLeft()), b.size());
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
        const bool aide = en_aide(ctx.etat);
        s.invisible = !a_l_ecran || !(e.expose || focalisable(partie_, aide));
        s.offscreen = !a_l_ecran;
        s.focusable = focalisable(partie_, aide);
        s.focused = s.focusable && fenetre_->hasFocus() && f_->partie_focalisee() == partie_;
        if (role_partie(partie_) != Role::Bouton)
            return s;
        s.pressed = e.enfonce;
        s.hotTracked = e.allume;
        if (partie_ == Partie::aide) {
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
        if (t == QAccessible::ActionInterface && role_partie(partie_) == Role::Bouton)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {appuyer, setFocusAction()}; }
    QString localizedActionName(const QString& action) const override
    {
        return action == appuyer ? appuyer : QAccessibleActionInterface::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override
    {
        return action == appuyer ? text(QAccessible::Name)
                                 : QAccessibleActionInterface::localizedActionDescription(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (!fenetre_)
            return;
        if (action == appuyer || action == pressAction())
            f_->activer_partie(partie_);
        else if (action == setFocusAction())
            f_->focaliser_partie(partie_);
    }

private:
    FenetreAccessible* f_;
    Partie partie_;
};

// What is said to a reader away from the focus: entering and leaving help
// mode, and in help mode the help each part shows as the focus reaches it.
// A notification that shows is spoken at once by the readers, whatever has
// the focus; it holds the last text said.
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
        const QRect b = qrect(boite_partie(f_->contexte_lu(), Partie::panneau));
        return QRect(fenetre_->mapToGlobal(b.topLeft()), b.size());
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = texte.isEmpty() || !fenetre_ || !fenetre_->isVisible();
        return s;
    }

    QString texte;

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

// The window: its children are the machine's parts in focus order, then the
// displays that show something. Its other widgets (pictures, labels) are the
// parts' looks, not parts of their own.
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

    // The parts, then the notification once it has said something.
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
        const std::vector<Partie> e = enfants();
        for (auto it = e.rbegin(); it != e.rend(); ++it)
            if (QAccessibleInterface* i = interface_partie(*it); i && i->rect().contains(x, y))
                return i;
        return nullptr;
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
            Vu maintenant{presente(ctx, d.id), i->text(QAccessible::Name), i->state()};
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
        if (base_prise_ && aide != aide_) {
            const QString accueil = qs(texte_fiche(ctx));
            annoncer(aide ? QStringLiteral("Mode aide activé. ") + accueil : QStringLiteral("Mode aide désactivé."));
        }
        aide_ = aide;
        base_prise_ = true;
    }

    void annoncer(const QString& texte)
    {
        if (!widget())
            return;
        if (!id_annonce_) {
            id_annonce_ = QAccessible::registerAccessibleInterface(new InterfaceAnnonce(widget(), f_));
            QAccessibleEvent cree(QAccessible::accessibleInterface(id_annonce_), QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&cree);
        }
        auto* a = static_cast<InterfaceAnnonce*>(QAccessible::accessibleInterface(id_annonce_));
        a->texte = texte;
        QAccessibleEvent montre(a, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&montre);
    }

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
        // In help mode the focus writes the part's help into the panel: it is
        // said after the part, as the panel shows it (the panel itself reads
        // it as its name), marked as help.
        const Contexte& ctx = f_->contexte_lu();
        if (en_aide(ctx.etat) && *p != Partie::panneau)
            annoncer(QStringLiteral("Aide : ") + qs(texte_fiche(ctx)));
    }

    bool en_attente = false;

private:
    // In the keyboard's order, then the parts outside it (the flag).
    std::vector<Partie> enfants() const
    {
        std::vector<Partie> e;
        if (!widget() || !f_)
            return e;
        const Contexte& ctx = f_->contexte_lu();
        const auto ordre = ordre_focus();
        for (Partie p : ordre)
            if (presente(ctx, p))
                e.push_back(p);
        for (const DefinitionPartie& d : table_parties())
            if (std::find(ordre.begin(), ordre.end(), d.id) == ordre.end() && presente(ctx, d.id))
                e.push_back(d.id);
        return e;
    }

    QAccessibleInterface* annonce() const
    {
        return id_annonce_ ? QAccessible::accessibleInterface(id_annonce_) : nullptr;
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
        const QString description = en_aide(f_->contexte_lu().etat) ? QString() : qs(description_lue(Partie::liste));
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
