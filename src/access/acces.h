#pragma once
// The window's parts for screen readers: each part of the machine is an
// accessible object of its own (the painted ones have no widget), named,
// with its role, state and action, under the window. The window tells this
// layer when what it shows or its focus changes.

#include <string>

class QWidget;

namespace dalmor {

// Installs the factory that gives a window implementing FenetreAccessible
// its accessible tree. Once per process; further calls do nothing.
void installer_acces();

// What the window shows changed: names and states are read again, and the
// readers told of what differs, once the current event has been handled.
// Does nothing while no reader listens.
void acces_changement(QWidget* fenetre);

// The keyboard focus moved within the window: the readers are told which
// part has it now.
void acces_focus(QWidget* fenetre);

// Something the readers are told away from the focus, at once: what an
// activation opened. Nothing for an empty text.
void acces_annonce(QWidget* fenetre, const std::string& texte);

// The window is going: its parts leave the readers' tree before the state
// they are read from. Called first thing in the window's destructor.
void acces_fin(QWidget* fenetre);

} // namespace dalmor
