#include "access/acces.h"

#include "access/fenetre_accessible.h"
#include "parts/lecture.h"
#include "platform/passerelle_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <vector>

namespace dalmor {

namespace {

// The one action of every button of the machine.
const QString appuyer = QStringLiteral("Appuyer");

bool presente(const Contexte& ctx, Partie p) { return definition(p).focalisable || etat_lu(ctx, p).expose; }

// A part of the machine that has no widget of its own (all but the list).
class InterfacePartie : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    InterfacePartie(QWidget* fenetre, FenetreAccessible* f, Partie p) : fenetre_(fenetre), f_(f), partie_(p) {}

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

    QString text(QAccessible::Text t) const override
    {
        if (!fenetre_)
            return {};
        switch (t) {
        case QAccessible::Name: return qs(nom_lu(f_->contexte_lu(), partie_));
        case QAccessible::Description: return qs(description_lue(partie_));
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!fenetre_)
            return {};
        const QRect b = qrect(boite_partie(partie_));
        return QRect(fenetre_->mapToGlobal(b.topLeft()), b.size());
    }

    QAccessible::Role role() const override
    {
        return role_partie(partie_) == Role::Etiquette ? QAccessible::StaticText : QAccessible::Button;
    }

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
        s.invisible = !a_l_ecran || !e.expose;
        s.offscreen = !a_l_ecran;
        if (role_partie(partie_) != Role::Bouton)
            return s;
        s.focusable = true;
        s.focused = fenetre_->hasFocus() && f_->partie_focalisee() == partie_;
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
    QPointer<QWidget> fenetre_;
    FenetreAccessible* f_;
    Partie partie_;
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
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The keyboard focus is on one of its parts, not on the window.
        s.focused = false;
        return s;
    }

    int childCount() const override { return static_cast<int>(enfants().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<Partie> e = enfants();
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
        base_prise_ = true;
    }

    void signaler_focus()
    {
        if (!f_)
            return;
        const std::optional<Partie> p = f_->partie_focalisee();
        if (!p || *p == Partie::liste || !widget() || !widget()->hasFocus())
            return;
        QAccessibleEvent ev(interface_partie(*p), QAccessible::Focus);
        QAccessible::updateAccessibility(&ev);
    }

    bool en_attente = false;

private:
    std::vector<Partie> enfants() const
    {
        std::vector<Partie> e;
        if (!widget() || !f_)
            return e;
        const Contexte& ctx = f_->contexte_lu();
        for (const DefinitionPartie& d : table_parties())
            if (presente(ctx, d.id))
                e.push_back(d.id);
        return e;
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
        const QString description = qs(description_lue(Partie::liste));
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
    if (InterfaceFenetre* i = interface_fenetre(fenetre)) {
        i->signaler_focus();
        acces_changement(fenetre);
    }
}

} // namespace dalmor
