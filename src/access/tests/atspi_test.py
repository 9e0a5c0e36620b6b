#!/usr/bin/env python3
"""The real window as a screen-reader user meets it: its tree read back through
AT-SPI, every part named, each action doing what a press does; then a walk
through the interface by keyboard alone, by synthetic key events.

Run by atspi_session.sh on a virtual screen and a private session bus:
atspi_test.py DALMOR_EXECUTABLE DEMO_MEDIA_TREE. With DALMOR_CAPTURES set to a
folder, the keyboard walk also saves screenshots of the focus mark there."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

# The bindings warn about their own deprecated calls.
warnings.simplefilter("ignore")

EXECUTABLE, MEDIAS = sys.argv[1], sys.argv[2]
CAPTURES = os.environ.get("DALMOR_CAPTURES")
DELAI = 20  # seconds; every wait is for a condition, ended by this deadline

pyatspi = None  # imported once the accessibility bus is up
lanceur = None
evenements = []  # (type, source name, detail1) of the events a reader listens to
ECOUTES = ("object:state-changed:focused", "object:property-change:accessible-name")


def pomper():
    """Delivers the events received so far to the listener."""
    from gi.repository import GLib
    contexte = GLib.MainContext.default()
    while contexte.iteration(False):
        pass


def ecouter(e):
    try:
        evenements.append((e.type, e.source.name, e.detail1))
    except Exception:  # a source gone meanwhile
        pass


def attendre(condition, quoi, delai=DELAI):
    fin = time.monotonic() + delai
    erreur = None
    while time.monotonic() < fin:
        try:
            if pyatspi:
                pomper()
            resultat = condition()
            if resultat:
                return resultat
        except Exception as e:  # the tree may be changing under us
            erreur = e
        time.sleep(0.05)
    raise AssertionError(f"waited {delai} s for {quoi}" + (f"; last error: {erreur!r}" if erreur else ""))


def setUpModule():
    global pyatspi, lanceur
    lanceur = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    attendre(lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0, "the accessibility bus")
    import pyatspi as module
    pyatspi = module
    # The registry is started on demand; an application that comes up before
    # it is never listed.
    attendre(lambda: pyatspi.Registry.getDesktop(0).getRole() == pyatspi.ROLE_DESKTOP_FRAME, "the registry")
    # Listening before any window starts: an application asks the registry at
    # start-up which events anyone listens to.
    pyatspi.Registry.registerEventListener(ecouter, *ECOUTES)


def tearDownModule():
    if pyatspi:
        pyatspi.Registry.deregisterEventListener(ecouter, *ECOUTES)
    if lanceur:
        lanceur.terminate()
        lanceur.wait(10)


# ---- the media tree: the demo CD with a test category whose targets are marker scripts

CATALOGUE_ESSAI = (
    "Catalogue d'essai\r\n"
    "@Témoin A\r\nTesteurs\r\nF!!E!F\r\nD:\\marque_a.sh\r\n\"Écrit le fichier témoin A\"\r\n"
    "@Témoin B\r\nTesteurs\r\nS!F100!O!F\r\nD:\\marque_b.sh\r\n\"Écrit le fichier témoin B\"\r\n"
)


def arbre_de_test(racine):
    shutil.copy2(EXECUTABLE, os.path.join(racine, "dalmor"))
    shutil.copytree(os.path.join(MEDIAS, "zelvo", "interface"), os.path.join(racine, "zelvo", "interface"))
    # Internet (sector 5) reads text_02.txt.
    with open(os.path.join(racine, "zelvo", "interface", "txt", "text_02.txt"), "wb") as f:
        f.write(CATALOGUE_ESSAI.encode("cp1252"))
    for marque in ("a", "b"):
        script = os.path.join(racine, f"marque_{marque}.sh")
        with open(script, "w") as f:
            f.write(f'#!/bin/sh\necho lance > "{racine}/lance_{marque}"\n')
        os.chmod(script, 0o755)


# ---- reading the tree

def etat(o, s):
    return o.getState().contains(s)


def noms(fenetre):
    return [fenetre.getChildAtIndex(i).name for i in range(fenetre.childCount)]


def lignes(texte):
    return texte.split("\n")


class Session:
    """One run of the real window, from a fresh copy of the test tree."""

    def __init__(self):
        self.dossier = tempfile.mkdtemp(prefix="dalmor-atspi-")
        arbre_de_test(self.dossier)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.journal = open(os.path.join(self.dossier, "sortie.txt"), "w")
        self.proc = subprocess.Popen([os.path.join(self.dossier, "dalmor")], cwd=self.dossier, env=env,
                                     stdout=self.journal, stderr=subprocess.STDOUT)
        try:
            self.app = attendre(self._application, "the window in the readers' tree")
            self.fenetre = attendre(lambda: self.app.childCount and self.app.getChildAtIndex(0), "the window")
        except BaseException:
            self.journal.flush()
            with open(self.journal.name, errors="replace") as j:
                sys.stderr.write("dalmor's output:\n" + j.read())
            self.fermer()
            raise

    def _application(self):
        bureau = pyatspi.Registry.getDesktop(0)
        # The list of applications is cached from the first reading; nothing
        # here runs the loop that would bring it up to date.
        bureau.clear_cache()
        for i in range(bureau.childCount):
            a = bureau.getChildAtIndex(i)
            if a is not None and a.get_process_id() == self.proc.pid:
                return a
        return None

    def fermer(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(10)
        self.journal.close()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def frais(self):
        self.fenetre.clear_cache()
        return self.fenetre

    def partie(self, nom):
        f = self.frais()
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            if c.name == nom:
                return c
        return None

    def attendre_partie(self, nom):
        return attendre(lambda: self.partie(nom), f"a part named {nom!r}; parts: {noms(self.frais())}")

    def liste(self):
        f = self.frais()
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            if c.getRole() == pyatspi.ROLE_LIST:
                return c
        return None

    def focalisee(self):
        f = self.frais()
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            if etat(c, pyatspi.STATE_FOCUSED):
                return c.name
        return None

    def attendre_focus(self, nom):
        attendre(lambda: self.focalisee() == nom, f"the focus on {nom!r} (it is on {self.focalisee()!r})")

    def panneau(self):
        f = self.frais()
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            if c.getRole() == pyatspi.ROLE_LABEL and "\n" in c.name:
                return c.name
        return None

    def lance(self, marque):
        return os.path.exists(os.path.join(self.dossier, f"lance_{marque}"))

    def terminee(self):
        return self.proc.poll() is not None

    def touches(self, *touches):
        for t in touches:
            subprocess.run(["xdotool", "key", "--delay", "40", t], check=True)

    def capture(self, nom):
        if CAPTURES:
            os.makedirs(CAPTURES, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(CAPTURES, nom + ".png")], check=False)


def appuyer(o):
    action = o.queryAction()
    noms_actions = [action.getName(i) for i in range(action.nActions)]
    assert "Appuyer" in noms_actions, f"{o.name!r} has actions {noms_actions}"
    action.doAction(noms_actions.index("Appuyer"))


SECTEURS = ["Zelvo / Magazine", "Les Indispensables", "Outils", "Vie pratique", "Internet", "Hardware",
            "Création Multimédia"]


class Lecteur(unittest.TestCase):
    """The tree a reader gets, and the readers' actions."""

    def setUp(self):
        self.s = Session()
        self.addCleanup(self.s.fermer)

    def test_every_part_is_named_with_its_role_and_action(self):
        f = self.s.frais()
        self.assertEqual(f.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(f.name, "Dalmor")
        attendu = SECTEURS + ["Bouton central", "Liste des fichiers", "Explorateur du CD", None, "Aide", "Réduire",
                              "Quitter", "Numéro 60"]
        trouves = noms(f)
        self.assertEqual(len(trouves), len(attendu), trouves)
        for nom, voulu in zip(trouves, attendu):
            if voulu is None:
                self.assertRegex(nom, r"^Bannière partenaire [1-4] sur 4$")
            else:
                self.assertEqual(nom, voulu)
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            with self.subTest(part=c.name):
                self.assertTrue(etat(c, pyatspi.STATE_SHOWING))
                if c.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                    self.assertTrue(etat(c, pyatspi.STATE_FOCUSABLE))
                    action = c.queryAction()
                    self.assertEqual(action.getName(0), "Appuyer")
                    self.assertTrue(c.description, "a button's description is its help entry")
                else:
                    self.assertIn(c.getRole(), (pyatspi.ROLE_LIST, pyatspi.ROLE_LABEL))
        # The labels' design captions and hidden controls are nowhere in the tree.
        def textes(o, profondeur=0):
            yield o.name
            if profondeur < 3:
                for i in range(o.childCount):
                    yield from textes(o.getChildAtIndex(i), profondeur + 1)
        for t in textes(f):
            self.assertNotIn("Nom du fichier", t)
            self.assertNotIn("225", t)

    def test_actions_do_what_a_press_does(self):
        s = self.s
        self.assertEqual(s.partie("Bouton central").name, "Bouton central")
        appuyer(s.partie("Internet"))
        attendre(lambda: s.liste().name == "Internet" and s.liste().childCount == 2, "the list filled and named")
        liste = s.liste()
        self.assertEqual([liste.getChildAtIndex(i).name for i in range(2)], ["Témoin A", "Témoin B"])
        self.assertEqual(liste.getChildAtIndex(0).getRole(), pyatspi.ROLE_LIST_ITEM)
        self.assertTrue(etat(s.partie("Internet"), pyatspi.STATE_SELECTED))
        self.assertFalse(etat(s.partie("Outils"), pyatspi.STATE_SELECTED))
        # The category display appears with the title; the centre button says
        # what it will do for entry 0, the current record.
        centre = s.attendre_partie("Lancer")
        self.assertIsNotNone(s.partie("Internet"))
        self.assertEqual(sum(1 for n in noms(s.frais()) if n == "Internet"), 3)  # sector, list, display
        appuyer(centre)
        attendre(lambda: s.lance("a"), "entry 0's target started by the centre button's action")
        self.assertFalse(s.lance("b"))

        appuyer(s.partie("Aide"))
        attendre(lambda: etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode on")
        attendre(lambda: (s.panneau() or "").startswith("Interface CD Zelvo\nAide en ligne"), "the help text")
        appuyer(s.partie("Aide"))
        attendre(lambda: not etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode off")
        attendre(lambda: s.panneau() is None, "the record panel hidden and out of the tree")

        try:
            appuyer(s.partie("Quitter"))
        except Exception as e:
            # The program may end before its answer to the reader has left.
            self.assertIn("disconnected", str(e))
        attendre(s.terminee, "the program ended by the quit action")


class Clavier(unittest.TestCase):
    """A walk through the interface with the keyboard alone."""

    def setUp(self):
        self.s = Session()
        self.addCleanup(self.s.fermer)

    def test_keyboard_walk(self):
        s = self.s
        s.attendre_focus("Liste des fichiers")
        s.touches("shift+Tab", "shift+Tab")
        s.attendre_focus("Création Multimédia")
        # A reader is told of each move of the focus between painted parts,
        # as it is of a control's.
        evenements.clear()
        s.touches("Left", "Left")
        s.attendre_focus("Internet")
        attendre(lambda: ("object:state-changed:focused", "Internet", 1) in evenements,
                 f"the reader told of the focus on Internet; told: {evenements}")
        self.assertIn(("object:state-changed:focused", "Hardware", 1), evenements)
        s.capture("focus_secteur")
        s.touches("space")
        attendre(lambda: s.liste().childCount == 2, "the list filled")
        s.attendre_focus("Internet")  # the list, named by its category, takes the focus
        self.assertEqual(s.liste().name, "Internet")
        self.assertTrue(etat(s.liste(), pyatspi.STATE_FOCUSED))

        s.touches("Down")
        attendre(lambda: s.panneau() and lignes(s.panneau())[0] == "Témoin A", "entry 0's record")
        evenements.clear()
        s.touches("Down")
        attendre(lambda: etat(s.liste().getChildAtIndex(1), pyatspi.STATE_SELECTED), "entry 1 selected")
        attendre(lambda: s.panneau() and lignes(s.panneau())[0] == "Témoin B", "entry 1's record")
        # The panel's new text and the centre button's new verb are told.
        attendre(lambda: any(t == "object:property-change:accessible-name" and n.startswith("Témoin B\n")
                             for t, n, _ in evenements), f"the record's change told; told: {evenements}")
        attendre(lambda: ("object:property-change:accessible-name", "Ouvrir", 0) in evenements,
                 f"the centre button's new name told; told: {evenements}")
        self.assertEqual(lignes(s.panneau()), ["Témoin B", "Testeurs", "Écrit le fichier témoin B", "Shareware",
                                               "100 francs  /   15 euros"])
        s.attendre_partie("Ouvrir")
        s.capture("focus_liste")
        s.touches("Return")
        attendre(lambda: s.lance("b"), "entry 1's target started by Enter")
        self.assertFalse(s.lance("a"))

        s.touches("F1")
        attendre(lambda: etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode on by F1")
        s.touches("Tab")
        s.attendre_focus("Explorateur du CD")
        attendre(lambda: (s.panneau() or "").startswith("Bouton Explorateur\n"), "the lens' help entry")
        s.capture("focus_aide_lentille")
        s.touches("Escape")
        attendre(lambda: not etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode off by Esc")

        s.touches("Tab", "Tab", "Tab", "Tab")
        s.attendre_focus("Quitter")
        s.capture("focus_quitter")
        self.assertFalse(s.terminee())
        s.touches("Return")
        attendre(s.terminee, "the program ended by Enter on quit")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
