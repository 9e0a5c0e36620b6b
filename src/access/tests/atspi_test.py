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
ECOUTES = ("object:state-changed:focused", "object:property-change:accessible-name", "focus:",
           "object:state-changed:showing", "object:state-changed:checked")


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


def derniere_focalisee():
    """The part a reader was last told has the focus."""
    for t, nom, detail in reversed(evenements):
        if t == "object:state-changed:focused" and detail == 1:
            return nom
    return None


def annonces():
    """What was said away from the focus: the notifications that showed."""
    return [nom for t, nom, detail in evenements if t == "object:state-changed:showing" and detail == 1 and nom]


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

    def __init__(self, **environnement):
        self.dossier = tempfile.mkdtemp(prefix="dalmor-atspi-")
        arbre_de_test(self.dossier)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", **environnement)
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
        """The record panel's text, when it is in the tree."""
        f = self.frais()
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            if c.getRole() == pyatspi.ROLE_LABEL and not c.name.startswith(("Numéro", "Catégorie affichée")):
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


# The wheel from HOME clockwise, as Tab goes round it.
SECTEURS = ["Rubrique Vie pratique", "Rubrique Internet", "Rubrique Hardware", "Rubrique Création Multimédia",
            "Rubrique Zelvo / Magazine", "Rubrique Les Indispensables", "Rubrique Outils"]


class Lecteur(unittest.TestCase):
    """The tree a reader gets, and the readers' actions."""

    def setUp(self):
        self.s = Session()
        self.addCleanup(self.s.fermer)

    def test_every_part_is_named_with_its_role_and_action(self):
        f = self.s.frais()
        self.assertEqual(f.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(f.name, "Dalmor")
        attendu = SECTEURS + ["Bouton central", "Numéro 60", "Liste des fichiers", "Réduire", "Aide", "Quitter",
                              "Explorateur du CD", None]
        trouves = noms(f)
        self.assertEqual(len(trouves), len(attendu), trouves)
        for nom, voulu in zip(trouves, attendu):
            if voulu is None:
                # Which one, and where it leads.
                self.assertRegex(nom, r"^Bannière partenaire [1-4] sur 4 : example\.(org|com)/[a-z-]+")
            else:
                self.assertEqual(nom, voulu)
        for i in range(f.childCount):
            c = f.getChildAtIndex(i)
            with self.subTest(part=c.name):
                self.assertTrue(etat(c, pyatspi.STATE_SHOWING))
                if c.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX):
                    self.assertTrue(etat(c, pyatspi.STATE_FOCUSABLE))
                    action = c.queryAction()
                    self.assertEqual(action.getName(0), "Appuyer")
                    self.assertTrue(c.description, "a button's description is its help entry")
                else:
                    self.assertIn(c.getRole(), (pyatspi.ROLE_LIST, pyatspi.ROLE_LABEL))
        # Help is a switch: a reader says it on or off. (The toolkit's bridge
        # passes no "checkable" state; a check box is one by its role.)
        aide = self.s.partie("Aide")
        self.assertEqual(aide.getRole(), pyatspi.ROLE_CHECK_BOX)
        self.assertFalse(etat(aide, pyatspi.STATE_CHECKED))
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
        appuyer(s.partie("Rubrique Internet"))
        attendre(lambda: s.liste().name == "Liste : Internet" and s.liste().childCount == 2,
                 "the list filled and named")
        liste = s.liste()
        self.assertEqual([liste.getChildAtIndex(i).name for i in range(2)], ["Témoin A", "Témoin B"])
        self.assertEqual(liste.getChildAtIndex(0).getRole(), pyatspi.ROLE_LIST_ITEM)
        self.assertTrue(etat(s.partie("Rubrique Internet"), pyatspi.STATE_SELECTED))
        self.assertFalse(etat(s.partie("Rubrique Outils"), pyatspi.STATE_SELECTED))
        # The category display appears with the title; the centre button says
        # what it will do, and to which program: entry 0, the current record.
        centre = s.attendre_partie("Lancer Témoin A")
        s.attendre_partie("Catégorie affichée : Internet")
        # Every name is said once: the sector, the list and the display differ.
        tous = noms(s.frais())
        self.assertEqual(len(tous), len(set(tous)), tous)
        # The record's language: an image named by it.
        drapeau = s.attendre_partie("Langue : français")
        self.assertEqual(drapeau.getRole(), pyatspi.ROLE_IMAGE)
        appuyer(centre)
        attendre(lambda: s.lance("a"), "entry 0's target started by the centre button's action")
        self.assertFalse(s.lance("b"))

        evenements.clear()
        appuyer(s.partie("Aide"))
        attendre(lambda: etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode on")
        attendre(lambda: (s.panneau() or "").startswith("Interface CD Zelvo, Aide en ligne. "), "the help text")
        attendre(lambda: any(a.startswith("Mode aide activé. Interface CD Zelvo") for a in annonces()),
                 f"help mode on said; said: {annonces()}")
        self.assertIn(("object:state-changed:checked", "Aide", 1), evenements)
        appuyer(s.partie("Aide"))
        attendre(lambda: not etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode off")
        attendre(lambda: "Mode aide désactivé." in annonces(), f"help mode off said; said: {annonces()}")
        # Left by its button as by F1 or Esc: the current record shows.
        attendre(lambda: (s.panneau() or "").startswith("Témoin A"), "the current record back in the panel")
        # The category's list and title are back.
        attendre(lambda: s.liste().name == "Liste : Internet" and s.liste().childCount == 2, "the list back")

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
        # Tab from the list: the reader is last told of the part, never of
        # the window that holds it.
        evenements.clear()
        s.touches("Tab")
        s.attendre_focus("Réduire")
        attendre(lambda: derniere_focalisee() == "Réduire", f"the focus on Réduire told; told: {evenements}")
        time.sleep(0.5)
        pomper()
        self.assertEqual(derniere_focalisee(), "Réduire", evenements)
        s.touches("shift+Tab", "shift+Tab", "shift+Tab")
        s.attendre_focus("Rubrique Outils")
        # A reader is told of each move of the focus between painted parts,
        # as it is of a control's; Right and Down turn the wheel clockwise.
        evenements.clear()
        s.touches("Right", "Down")
        s.attendre_focus("Rubrique Internet")
        attendre(lambda: ("object:state-changed:focused", "Rubrique Internet", 1) in evenements,
                 f"the reader told of the focus on Internet; told: {evenements}")
        self.assertIn(("object:state-changed:focused", "Rubrique Vie pratique", 1), evenements)
        s.capture("focus_secteur")
        s.touches("space")
        attendre(lambda: s.liste().childCount == 2, "the list filled")
        s.attendre_focus("Liste : Internet")  # the list, named by its category, takes the focus
        self.assertTrue(etat(s.liste(), pyatspi.STATE_FOCUSED))

        s.touches("Down")
        attendre(lambda: (s.panneau() or "").startswith("Témoin A, "), "entry 0's record")
        evenements.clear()
        s.touches("Down")
        attendre(lambda: etat(s.liste().getChildAtIndex(1), pyatspi.STATE_SELECTED), "entry 1 selected")
        attendre(lambda: (s.panneau() or "").startswith("Témoin B, "), "entry 1's record")
        # The panel's new text and the centre button's new name are told.
        attendre(lambda: any(t == "object:property-change:accessible-name" and n.startswith("Témoin B, ")
                             for t, n, _ in evenements), f"the record's change told; told: {evenements}")
        attendre(lambda: ("object:property-change:accessible-name", "Ouvrir Témoin B", 0) in evenements,
                 f"the centre button's new name told; told: {evenements}")
        # The record as one sentence, with its language.
        self.assertEqual(s.panneau(), "Témoin B, Testeurs. Écrit le fichier témoin B. "
                                      "Shareware, 100 francs / 15 euros. Langue : français.")
        # The entry itself tells enough of its record to choose it.
        self.assertEqual(s.liste().getChildAtIndex(1).description,
                         "Testeurs. Écrit le fichier témoin B. Shareware, 100 francs / 15 euros. Langue : français.")
        s.attendre_partie("Ouvrir Témoin B")
        s.capture("focus_liste")
        s.touches("Return")
        attendre(lambda: s.lance("b"), "entry 1's target started by Enter")
        self.assertFalse(s.lance("a"))
        # What Enter opened is said.
        attendre(lambda: "Ouvrir Témoin B" in annonces(), f"the launch said; said: {annonces()}")

        # Back to the centre button after the launch: told last, by its name.
        evenements.clear()
        s.touches("shift+Tab")
        s.attendre_focus("Ouvrir Témoin B")
        attendre(lambda: derniere_focalisee() == "Ouvrir Témoin B", f"the centre button told; told: {evenements}")
        time.sleep(0.5)
        pomper()
        self.assertEqual(derniere_focalisee(), "Ouvrir Témoin B", evenements)

        evenements.clear()
        s.touches("F1")
        attendre(lambda: etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode on by F1")
        attendre(lambda: any(a.startswith("Mode aide activé. ") for a in annonces()), f"said: {annonces()}")
        # In help mode the three displays take the focus too.
        s.touches("Tab")
        attendre(lambda: (s.focalisee() or "").startswith("Descriptif fichier. A cet endroit s'affichent"),
                 f"the focus on the record panel (it is on {s.focalisee()!r})")
        s.touches("Tab")
        s.attendre_focus("Numéro 60")
        s.capture("focus_aide_numero")
        s.touches("Tab")
        s.attendre_focus("Catégorie affichée")
        self.assertEqual(derniere_focalisee(), "Catégorie affichée")
        # Each part's help is said as the focus reaches it, and every name
        # on the window is still said once.
        attendre(lambda: any(a.startswith("Aide : Affichage catégorie. Ce panneau affiche") for a in annonces()),
                 f"the display's help said; said: {annonces()}")
        tous = noms(s.frais())
        self.assertEqual(len(tous), len(set(tous)), tous)
        s.touches("Tab", "Tab", "Tab", "Tab", "Tab")
        s.attendre_focus("Explorateur du CD")
        attendre(lambda: (s.panneau() or "").startswith("Bouton Explorateur. "), "the lens' help entry")
        s.capture("focus_aide_lentille")
        s.touches("Escape")
        attendre(lambda: not etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode off by Esc")
        attendre(lambda: "Mode aide désactivé." in annonces(), f"said: {annonces()}")
        # The window works at once: the category's list is back.
        attendre(lambda: s.liste().childCount == 2, "the list back after help mode")

        s.touches("shift+Tab")
        s.attendre_focus("Quitter")
        s.capture("focus_quitter")
        self.assertFalse(s.terminee())
        s.touches("Return")
        attendre(s.terminee, "the program ended by Enter on quit")


class Souris(unittest.TestCase):
    """Help mode left by a mouse user: the window works again at once."""

    def setUp(self):
        self.s = Session()
        self.addCleanup(self.s.fermer)
        fenetres = attendre(lambda: subprocess.run(["xdotool", "search", "--name", "^Dalmor$"], capture_output=True,
                                                   text=True).stdout.split(), "the window on screen")
        self.fenetre = fenetres[0]

    def cliquer(self, x, y):
        """A move, then a click of the left button, at a pixel of the window."""
        subprocess.run(["xdotool", "mousemove", "--window", self.fenetre, str(x + 2), str(y)], check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "mousemove", "--window", self.fenetre, str(x), str(y)], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "1"], check=True)

    def test_leaving_help_mode_gives_back_the_category(self):
        s = self.s
        internet, aide = (593, 341), (645, 138)
        self.cliquer(*internet)
        attendre(lambda: s.liste().name == "Liste : Internet" and s.liste().childCount == 2, "the list filled")
        for sortie in ("help button", "F1", "Escape"):
            with self.subTest(sortie=sortie):
                self.cliquer(*aide)
                attendre(lambda: etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode on")
                attendre(lambda: s.liste().childCount == 0, "the list emptied by help mode")
                if sortie == "help button":
                    self.cliquer(*aide)
                else:
                    # Left from the keyboard with the pointer over the sector,
                    # which help mode lights.
                    self.cliquer(*internet)
                    s.touches(sortie)
                attendre(lambda: not etat(s.partie("Aide"), pyatspi.STATE_CHECKED), "help mode off")
                # The category's title, list and record are back, and the
                # sector is lit as the chosen one.
                attendre(lambda: s.liste().name == "Liste : Internet" and s.liste().childCount == 2,
                         "the category's list back")
                s.attendre_partie("Catégorie affichée : Internet")
                self.assertTrue(etat(s.partie("Rubrique Internet"), pyatspi.STATE_SELECTED))
                s.capture("aide_quittee_" + sortie.replace(" ", "_"))
        # A click on an entry of the list shows its record, as before help.
        liste = s.liste()
        position = liste.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(position.x + 30), str(position.y + 4)], check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "click", "1"], check=True)
        attendre(lambda: (s.panneau() or "").startswith("Témoin A, "), "entry 0's record by a click")


class Densite(unittest.TestCase):
    """At twice the density (QT_SCALE_FACTOR=2) a reader is told where each
    part lies on the screen, so that a magnifier or a reader's click lands on
    it. Run by its own test, on a screen big enough (DALMOR_DENSITE=2)."""

    def setUp(self):
        if os.environ.get("DALMOR_DENSITE") != "2":
            self.skipTest("run by acces_atspi_densite on a screen twice as big")
        self.s = Session(QT_SCALE_FACTOR="2")
        self.addCleanup(self.s.fermer)
        fenetre = attendre(lambda: subprocess.run(["xdotool", "search", "--name", "^Dalmor$"], capture_output=True,
                                                  text=True).stdout.split(), "the window on screen")[0]
        time.sleep(1)  # placed by the window system
        geometrie = subprocess.run(["xdotool", "getwindowgeometry", "--shell", fenetre], capture_output=True,
                                   text=True, check=True).stdout
        g = dict(ligne.split("=") for ligne in geometrie.split())
        self.x, self.y, self.l, self.h = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def test_positions_are_the_screens(self):
        s = self.s
        self.assertEqual((self.l, self.h), (1600, 1200))
        e = s.frais().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.assertEqual((e.x, e.y, e.width, e.height), (self.x, self.y, 1600, 1200))
        # Points of the design, twice as far from the window's corner.
        def ecran(x, y):
            return self.x + 2 * x, self.y + 2 * y
        # The painted parts; the list is the toolkit's own object, whose
        # position its bridge still gives in the window's pixels.
        cas = {"Bouton central": (592, 426), "Rubrique Internet": (593, 341), "Explorateur du CD": (729, 249),
               "Quitter": (665, 181), "Aide": (645, 138)}
        for nom, (x, y) in cas.items():
            with self.subTest(part=nom):
                partie = s.partie(nom)
                b = partie.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                px, py = ecran(x, y)
                self.assertTrue(b.x <= px < b.x + b.width and b.y <= py < b.y + b.height,
                                f"{nom}: ({px}, {py}) outside {b.x},{b.y} {b.width}x{b.height}")
                trouvee = s.frais().queryComponent().getAccessibleAtPoint(px, py, pyatspi.DESKTOP_COORDS)
                self.assertIsNotNone(trouvee)
                self.assertEqual(trouvee.name, partie.name)


if __name__ == "__main__":
    # The density run reads positions only.
    unittest.main(argv=[sys.argv[0], "-v"] + (["Densite"] if os.environ.get("DALMOR_DENSITE") == "2" else []))
