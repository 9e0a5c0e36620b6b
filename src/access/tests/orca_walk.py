#!/usr/bin/env python3
"""What a blind user hears: the real window walked by keyboard alone while
Orca runs in French, as the interface's users hear it, and what Orca speaks
after each key, read from its debug log (no synthesiser needed: the log
records every utterance it sends).

Run by orca_session.sh on a virtual screen and a private session bus:
orca_walk.py DALMOR_EXECUTABLE DEMO_MEDIA_TREE. With DALMOR_JOURNAL_ORCA set
to a file, the walk's speech is also written there, step by step."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

warnings.simplefilter("ignore")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_test import arbre_de_test, attendre  # noqa: E402  the same test tree and waits

PAROLE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
# Orca echoes the keys it hears ("tabulation ", "F1 "); those are not the window's.
ECHOS = re.compile(r"^(tabulation|maj gauche|maj|espace|F1|échap|bas|haut|gauche|droite|entrée) ?$", re.I)


# Orca as installed, its debug log written line by line: Orca leaves it to
# the default buffering, which would hold the last utterances back until it
# says more.
LANCEUR = """
import builtins, runpy, shutil, sys
journal = sys.argv[1]
ouvrir = builtins.open
def ouvrir_par_ligne(f, mode="r", *a, **k):
    if f == journal and "w" in mode:
        return ouvrir(f, mode, 1)
    return ouvrir(f, mode, *a, **k)
builtins.open = ouvrir_par_ligne
sys.argv = ["orca", "--replace", "--debug-file=" + journal]
runpy.run_path(shutil.which("orca"), run_name="__main__")
"""


def francais(dossier):
    """The environment of a French session: fr_FR.UTF-8, compiled into the
    folder when the system has not generated it."""
    env = {"LANG": "fr_FR.UTF-8", "LANGUAGE": "fr", "LC_ALL": "fr_FR.UTF-8"}
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "fr_fr.utf8" not in locales:
        env["LOCPATH"] = os.path.join(dossier, "locales")
        os.makedirs(env["LOCPATH"], exist_ok=True)
        subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8", os.path.join(env["LOCPATH"], "fr_FR.UTF-8")],
                       check=True, capture_output=True)
    return env


class Orca:
    """Orca listening on the session's bus, in French, its speech read from its log."""

    def __init__(self, dossier):
        self.journal = os.path.join(dossier, "orca.log")
        env = dict(os.environ, HOME=dossier, XDG_CONFIG_HOME=os.path.join(dossier, "config"),
                   XDG_DATA_HOME=os.path.join(dossier, "data"), **francais(dossier))
        self.sortie = open(os.path.join(dossier, "orca.out"), "w")
        self.proc = subprocess.Popen(["/usr/bin/python3", "-c", LANCEUR, self.journal], env=env,
                                     stdout=self.sortie, stderr=subprocess.STDOUT)
        try:
            attendre(lambda: "Lecteur d’écran activé." in self.paroles(), "Orca up", 60)
        except AssertionError:
            self.fermer()
            with open(self.sortie.name, errors="replace") as s:
                sys.stderr.write("Orca's output:\n" + s.read()[-3000:])
            raise

    def paroles(self):
        try:
            with open(self.journal, errors="replace") as j:
                return [m.group(1) for m in PAROLE.finditer(j.read())]
        except FileNotFoundError:
            return []

    def fermer(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.sortie.close()


class Marche(unittest.TestCase):
    """One walk round the machine, asserting what Orca says at each step."""

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="dalmor-orca-")
        self.addCleanup(shutil.rmtree, self.dossier, True)
        self.lanceur = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.addCleanup(self._arreter, self.lanceur)
        attendre(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0, "the accessibility bus")
        import pyatspi
        attendre(lambda: pyatspi.Registry.getDesktop(0).getRole() == pyatspi.ROLE_DESKTOP_FRAME, "the registry")
        self.orca = Orca(self.dossier)
        self.addCleanup(self.orca.fermer)
        # A window manager, as on a desktop: it gives the window back its
        # activation when a question box closes.
        self.gestionnaire = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self._arreter, self.gestionnaire)
        time.sleep(1)
        cd = os.path.join(self.dossier, "cd")
        os.makedirs(cd)
        arbre_de_test(cd)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.sortie = open(os.path.join(self.dossier, "dalmor.out"), "w")
        self.dalmor = subprocess.Popen([os.path.join(cd, "dalmor")], cwd=cd, env=env, stdout=self.sortie,
                                       stderr=subprocess.STDOUT)
        self.addCleanup(self._arreter, self.dalmor)

        def dans_l_arbre():
            bureau = pyatspi.Registry.getDesktop(0)
            bureau.clear_cache()
            return any(bureau.getChildAtIndex(i) is not None
                       and bureau.getChildAtIndex(i).get_process_id() == self.dalmor.pid
                       for i in range(bureau.childCount))
        attendre(dans_l_arbre, "the window in the readers' tree")
        attendre(lambda: subprocess.run(["xdotool", "search", "--name", "^Dalmor$"],
                                        capture_output=True).returncode == 0, "the window on screen")
        time.sleep(2)  # Orca reads the new application's tree
        self.recit = []

    def _arreter(self, proc):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()

    def dire(self, touches, *attendu, dernier=None, retour=False):
        """Presses the keys, then waits until Orca has said each text of
        `attendu`, in this order; returns what it said. `dernier`, if given,
        must be in the last thing said once Orca is quiet. With `retour` the
        window comes back to the front: its name may be said first, as for
        any window a reader returns to, but not after the part."""
        avant = len(self.orca.paroles())
        for i, t in enumerate(touches.split()):
            if i:
                time.sleep(0.8)  # at a person's pace
            subprocess.run(["xdotool", "key", "--delay", "60", t], check=True)

        def dit():
            dites = [p for p in self.orca.paroles()[avant:] if not ECHOS.match(p)]
            texte = "\n".join(dites)
            position = 0
            for a in attendu:
                position = texte.find(a, position)
                if position < 0:
                    return None
                position += len(a)
            return dites
        attendre(dit, f"Orca to say {attendu} after {touches}; it said {self.orca.paroles()[avant:]}")
        # Quiet: nothing more said for a while.
        nombre = len(self.orca.paroles())
        while True:
            time.sleep(1.0)
            if len(self.orca.paroles()) == nombre:
                break
            nombre = len(self.orca.paroles())
        dites = [p for p in self.orca.paroles()[avant:] if not ECHOS.match(p)]
        self.recit.append((touches, dites))
        # The window itself is never what a key leaves the reader on.
        fenetre = [i for i, p in enumerate(dites) if "cadre" in p]
        if retour:
            self.assertTrue(all(i < len(dites) - 2 for i in fenetre), f"after {touches}: {dites}")
            self.assertNotIn("cadre", "\n".join(dites[fenetre[-1] + 1:] if fenetre else dites))
        else:
            self.assertEqual(fenetre, [], f"after {touches}: {dites}")
        if dernier is not None:
            self.assertIn(dernier, dites[-1], f"after {touches}: {dites}")
        return dites

    def tearDown(self):
        chemin = os.environ.get("DALMOR_JOURNAL_ORCA")
        if chemin:
            shutil.copy(self.orca.journal, chemin + ".debug")
            with open(chemin, "w") as j:
                for touches, dites in self.recit:
                    j.write(f"[{touches}]\n" + "".join(f"  {d}\n" for d in dites))

    def test_walk_round_the_machine(self):
        # At start the window comes to the front and the reader is left on
        # the list, where the focus starts.
        attendre(lambda: "Liste des fichiers." in self.orca.paroles(), f"the list said: {self.orca.paroles()}")
        depart = self.orca.paroles()
        if "Dalmor cadre." in depart:
            self.assertLess(depart.index("Dalmor cadre."), depart.index("Liste des fichiers."), depart)
        # From the list, where the focus starts: minimise, help, quit, the
        # lens, the banner, then the wheel from HOME.
        self.dire("Tab", "Réduire bouton", "Envoie l'interface en barre de tâche", dernier="Envoie")
        self.dire("Tab", "Aide case à cocher non cochée", "Pour sortir de l'aide")
        self.dire("Tab", "Quitter bouton")
        self.dire("Tab", "Explorateur du CD bouton")
        # The banner says which one it is and where it leads. (Space would
        # open the address on the test machine's desktop: what a launch says
        # is heard with Enter in the list below.)
        self.dire("Tab", "Bannière partenaire", " sur 4 : example.")
        self.dire("Tab", "Rubrique Vie pratique bouton")
        self.dire("Tab", "Rubrique Internet bouton")
        # A category: the list takes the focus, named by it.
        self.dire("space", "Liste : Internet")
        # Enter at once launches the entry whose record shows: it is named.
        self.dire("Return", "Lancer Témoin A")
        # The list: each entry with enough of its record to choose it.
        self.dire("Down", "Témoin A", "Testeurs. Écrit le fichier témoin A. Freeware. Langue : français.")
        self.dire("Down", "Témoin B", "Testeurs. Écrit le fichier témoin B. Shareware, 100 francs / 15 euros. "
                  "Langue : français.")
        # The centre button: what it will do, and to what.
        self.dire("shift+Tab", "Ouvrir Témoin B bouton", dernier="Execute, lis, ouvre")
        # Back to the list: its highlighted entry is said, not the list alone.
        self.dire("Tab", "Témoin B")
        self.dire("shift+Tab", "Ouvrir Témoin B bouton")
        # Help mode on: said whatever has the focus, with the help shown.
        self.dire("F1", "Mode aide activé. Interface CD Zelvo, Aide en ligne.")
        # The displays take the focus in help mode; each part's help is said
        # after it, as the panel shows it (the panel reads it as its name).
        self.dire("Tab", "Descriptif fichier. A cet endroit s'affichent les informations")
        self.dire("Tab", "Numéro 60", "notification Aide : Numéro en cours. Affiche le numéro du CD en cours",
                  dernier="Aide : Numéro en cours")
        self.dire("Tab", "Catégorie affichée", "notification Aide : Affichage catégorie. Ce panneau affiche l'intitulé")
        self.dire("Tab", "Liste des fichiers", "notification Aide : Liste des fichiers. Lisbox qui affiche")
        self.dire("Tab", "Réduire bouton", "notification Aide : Bouton Minimiser. Envoie l'interface",
                  dernier="Aide : Bouton Minimiser")
        # Help mode off, then on and off again by the help switch.
        self.dire("Escape", "Mode aide désactivé.")
        self.dire("Tab", "Aide case à cocher non cochée")
        self.dire("space", "cochée", "Mode aide activé.")
        self.dire("space", "non cochée", "Mode aide désactivé.")
        # Back in the list: the category is there again.
        self.dire("shift+Tab shift+Tab", "Liste : Internet")
        # The lens asks whether to install the explorer; Esc declines, and the
        # reader is back on the lens, not on the window.
        self.dire("Tab Tab Tab Tab", "Réduire bouton", "Explorateur du CD bouton")
        self.dire("space", "Installation de l'explorateur Zelvo")
        self.dire("Escape", "Explorateur du CD bouton", dernier="Lance l'explorateur", retour=True)
        # Flat review never ends on a stale announcement: none is left among
        # the window's parts.
        import pyatspi
        for i in range(pyatspi.Registry.getDesktop(0).childCount):
            a = pyatspi.Registry.getDesktop(0).getChildAtIndex(i)
            if a is not None and a.get_process_id() == self.dalmor.pid:
                f = a.getChildAtIndex(0)
                f.clear_cache()
                roles = [f.getChildAtIndex(j).getRole() for j in range(f.childCount)]
                self.assertNotIn(pyatspi.ROLE_NOTIFICATION, roles)

if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
