"""Pages, texts and folder contents of the demo CD (UTF-8 documents)."""

import html

NUMERO = "60"
MOIS = "septembre 2000"

_STYLE = """\
body{margin:0;background:#17223a;font-family:Verdana,Arial,sans-serif;color:#1d2a1d}
.carte{max-width:680px;margin:32px auto;background:#f3f7ec;border:4px solid #80c080;
border-radius:12px;padding:20px 28px;box-shadow:0 6px 18px #000a}
.bandeau{margin:-20px -28px 16px;padding:8px 28px;background:#2d6b3a;color:#c0ffc0;
border-radius:8px 8px 0 0;font-size:12px;letter-spacing:1px}
h1{margin:0 0 4px;color:#1f4d2a;font-size:24px}
h2{color:#2d6b3a;font-size:17px;border-bottom:1px solid #a8d0a8;margin-top:22px}
.auteur{margin:0 0 14px;font-style:italic;color:#4a6a4a}
table{border-collapse:collapse;margin:10px 0}
td,th{border:1px solid #a8d0a8;padding:4px 10px;text-align:left;font-size:14px}
th{background:#dcefd8}
.note{margin-top:22px;padding:10px 14px;background:#fff6d6;border-left:4px solid #e0b030;
font-size:13px}
a{color:#1f5fa8}
"""


def page(titre, corps, sous_titre=None):
    """A complete HTML page with the CD's look; corps is HTML."""
    entete = "CD ZELVO N°%s — %s" % (NUMERO, MOIS.upper())
    sous = '<p class="auteur">%s</p>\n' % html.escape(sous_titre) if sous_titre else ''
    return ("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%s — CD Zelvo n°%s</title>\n<style>\n%s</style>\n</head>\n<body>\n"
            "<div class=\"carte\">\n<div class=\"bandeau\">%s</div>\n<h1>%s</h1>\n%s%s\n"
            "</div>\n</body>\n</html>\n"
            % (html.escape(titre), NUMERO, _STYLE, entete, html.escape(titre), sous,
               corps)).encode('utf-8')


def texte(lignes):
    """A plain text document: UTF-8, CR LF line ends."""
    return ("\r\n".join(lignes) + "\r\n").encode('utf-8')


def _p(*paragraphes):
    return "\n".join("<p>%s</p>" % p for p in paragraphes)


# ---------------------------------------------------------------------------
# Documents opened directly by catalogue entries

GUIDE = page("Guide du CD-ROM", """
<p>Bienvenue sur le CD de votre magazine ! Cette page vous explique comment
utiliser l'interface qui s'ouvre quand vous insérez le disque.</p>
<h2>La roue des rubriques</h2>
<p>Sept secteurs entourent le gros bouton rouge. Appuyez sur l'un d'eux pour
afficher les programmes de la rubrique dans l'écran noir de droite :</p>
<table>
<tr><th>Secteur</th><th>Rubrique</th></tr>
<tr><td>HOME</td><td>Vie pratique</td></tr>
<tr><td>CREA</td><td>Création Multimédia</td></tr>
<tr><td>WEB</td><td>Internet</td></tr>
<tr><td>HARD</td><td>Hardware</td></tr>
<tr><td>TOOLS</td><td>Outils</td></tr>
<tr><td>VITAL</td><td>Les Indispensables</td></tr>
<tr><td>MAG</td><td>Zelvo / Magazine</td></tr>
</table>
<h2>La fiche du programme</h2>
<p>Cliquez sur un nom de la liste : l'écran vert affiche sa fiche, avec
l'auteur ou l'éditeur, le statut (freeware, shareware, démo commerciale…), le
prix en francs et en euros, la langue (le drapeau) et une courte description.
Les flèches du clavier permettent de passer d'une fiche à l'autre.</p>
<h2>Le bouton central</h2>
<p>Le pictogramme du bouton rouge indique ce qu'il va faire : lancer le
programme, ouvrir un document ou un dossier, installer le logiciel ou vous
conduire vers la page de téléchargement. Appuyez dessus, double-cliquez sur le
nom dans la liste ou tapez Entrée.</p>
<h2>L'aide</h2>
<p>Le petit bouton d'aide (ou la touche F1) transforme l'interface en visite
guidée : promenez la souris sur les éléments pour lire leur rôle dans l'écran
vert. La touche Échap quitte l'aide.</p>
<h2>Les bannières et l'explorateur</h2>
<p>En bas à gauche défilent les bannières de nos partenaires : un clic vous
emmène sur leur site. La lentille ronde en haut à droite lance l'explorateur
de CD Zelvo, qui retrouve les programmes de tous nos anciens numéros ; s'il
n'est pas encore installé, l'interface vous propose de l'installer.</p>
<h2>Quitter</h2>
<p>Le bouton de sortie ou Alt+F4 ferme l'interface ; le bouton de réduction
la range dans la barre des tâches.</p>
""", "Rédaction Zelvo")

FAI = page("Guide des FAI", """
<p>Gratuit ou payant ? Nous avons testé pendant un mois quatre fournisseurs
d'accès à Internet depuis Paris, Lyon et Rennes avec un modem 56K.</p>
<table>
<tr><th>Fournisseur</th><th>Abonnement</th><th>Heures</th><th>Pages perso</th><th>Note</th></tr>
<tr><td>Ondaweb</td><td>gratuit</td><td>illimitées</td><td>25 Mo</td><td>14/20</td></tr>
<tr><td>Libre-Surf</td><td>gratuit</td><td>illimitées</td><td>10 Mo</td><td>12/20</td></tr>
<tr><td>Télé-Net Plus</td><td>99 F / mois</td><td>illimitées</td><td>50 Mo</td><td>16/20</td></tr>
<tr><td>Clic Online</td><td>59 F / mois</td><td>20 h</td><td>20 Mo</td><td>13/20</td></tr>
</table>
<h2>Notre avis</h2>
<p>Les offres gratuites se financent par la communication téléphonique :
parfaites pour quelques heures par mois, elles deviennent chères pour les gros
utilisateurs. Aux heures de pointe, Télé-Net Plus a été le seul à ne jamais
saturer.</p>
<p class="note">Tous les noms de ce comparatif sont fictifs : ce document
accompagne le CD de démonstration.</p>
""", "Rédaction Zelvo")

CARTE_SON = page("Installer une carte son PCI", """
<p>Une heure, un tournevis cruciforme et un peu de patience suffisent.</p>
<h2>1. Avant de commencer</h2>
<p>Éteignez l'ordinateur, débranchez le cordon secteur et touchez le boîtier
métallique pour vous décharger de l'électricité statique.</p>
<h2>2. Ouvrir le boîtier</h2>
<p>Retirez les vis du capot, faites-le glisser vers l'arrière et repérez les
connecteurs PCI blancs sur la carte mère.</p>
<h2>3. Mettre la carte en place</h2>
<p>Ôtez la plaque de fermeture en face du connecteur choisi, enfoncez la carte
bien droit puis vissez son équerre. Branchez le câble audio du lecteur de
CD-ROM sur la prise CD-IN.</p>
<h2>4. Les pilotes</h2>
<p>Au redémarrage, Windows détecte un nouveau périphérique : indiquez le
dossier des pilotes fourni par le fabricant et laissez-vous guider.</p>
<h2>5. Premiers réglages</h2>
<p>Ouvrez le mélangeur de volume, vérifiez que les sorties ne sont pas muettes
et lancez un fichier WAV pour tester vos enceintes.</p>
""", "Rédaction Zelvo")

SOMMAIRE = page("Sommaire du n°60", """
<table>
<tr><th>Page</th><th>Article</th></tr>
<tr><td>6</td><td>Actualité : le haut débit arrive chez les particuliers</td></tr>
<tr><td>14</td><td>Banc d'essai : huit graveurs de CD à moins de 2 000 F</td></tr>
<tr><td>28</td><td>Dossier : réussir ses photos numériques</td></tr>
<tr><td>42</td><td>Pratique : passer à l'euro avec son tableur</td></tr>
<tr><td>50</td><td>Internet : créer sa page perso en une soirée</td></tr>
<tr><td>58</td><td>Jeux : les hits de la rentrée</td></tr>
<tr><td>66</td><td>Le CD du mois : mode d'emploi</td></tr>
<tr><td>72</td><td>Courrier des lecteurs</td></tr>
</table>
""", "Zelvo n°60 — " + MOIS)

ABONNEMENT = page("Abonnez-vous !", """
<p>Recevez chaque mois votre magazine et son CD directement dans votre boîte
aux lettres.</p>
<table>
<tr><th>Formule</th><th>Prix</th><th>Économie</th></tr>
<tr><td>1 an, 11 numéros + 11 CD</td><td>290 F (44 €)</td><td>près de 30 %</td></tr>
<tr><td>2 ans, 22 numéros + 22 CD</td><td>540 F (82 €)</td><td>plus de 34 %</td></tr>
</table>
<h2>Bulletin d'abonnement</h2>
<p>Nom : ............................................................<br>
Prénom : .........................................................<br>
Adresse : ........................................................<br>
Code postal : ............ Ville : ...............................</p>
<p>Imprimez cette page et renvoyez-la avec votre règlement au Service
Abonnements Zelvo.</p>
<p class="note">Ceci est le CD de démonstration : ce bulletin n'est à envoyer
nulle part.</p>
""", "Service Abonnements")

EDITO = texte([
    "ZELVO N°60 - L'ÉDITORIAL",
    "",
    "La rentrée du multimédia",
    "",
    "Cet été aura été celui de tous les débuts. Le haut débit quitte enfin les",
    "laboratoires : câble et ADSL arrivent dans les grandes villes et l'on",
    "télécharge aujourd'hui en une minute ce qui demandait une soirée hier.",
    "",
    "L'euro, lui, s'invite dans nos logiciels. Tableurs, logiciels de comptes et",
    "convertisseurs affichent désormais les deux monnaies : vous en trouverez",
    "plusieurs dans la rubrique Vie pratique de ce CD.",
    "",
    "Bonne lecture et bonne rentrée à tous !",
    "",
    "Marc Delorme, rédacteur en chef",
])

COURRIER = texte([
    "COURRIER DES LECTEURS - ZELVO N°60",
    "",
    "« Mon lecteur de CD-ROM ne lit plus vos disques »",
    "Pierre, de Nantes",
    "> Nettoyez la lentille avec un disque de nettoyage et vérifiez que le CD",
    "> n'est pas rayé. En cas de défaut, écrivez-nous : nous vous en enverrons un",
    "> autre.",
    "",
    "« Merci pour le dossier sur les pages perso ! »",
    "Sandrine, de Toulouse",
    "> Merci à vous ! Un nouveau dossier Internet vous attend page 50.",
    "",
    "« Peut-on installer les programmes du CD sous Windows 2000 ? »",
    "Karim, de Lille",
    "> La plupart oui. Les fiches du CD précisent la langue et le statut de",
    "> chaque logiciel ; en cas de doute consultez le site de l'auteur.",
])

DOCUMENTS = {
    "zelvo/docs/guide.html": GUIDE,
    "zelvo/docs/fai.html": FAI,
    "zelvo/docs/carte_son.html": CARTE_SON,
    "zelvo/magazine/sommaire.html": SOMMAIRE,
    "zelvo/magazine/abonnement.html": ABONNEMENT,
    "zelvo/magazine/edito.txt": EDITO,
    "zelvo/magazine/courrier.txt": COURRIER,
}

# ---------------------------------------------------------------------------
# Folders opened by catalogue entries (pictures are added by make_media.py)

DOSSIERS = {
    "zelvo/programmes/vie/recettes": {
        "lisezmoi.txt": texte([
            "Recettes de Mamie - extraits",
            "",
            "Ce dossier contient trois recettes tirées du recueil complet.",
            "Ouvrez-les avec votre traitement de texte pour les imprimer.",
        ]),
        "tarte_tatin.txt": texte([
            "TARTE TATIN (6 personnes)",
            "",
            "6 pommes, 150 g de sucre, 80 g de beurre, 1 pâte brisée.",
            "",
            "Faites un caramel avec le sucre et le beurre dans le moule.",
            "Rangez les quartiers de pommes serrés, couvrez de pâte.",
            "Cuisez 35 minutes à 200 °C et démoulez tiède.",
        ]),
        "gratin_dauphinois.txt": texte([
            "GRATIN DAUPHINOIS (4 personnes)",
            "",
            "1 kg de pommes de terre, 50 cl de lait, 20 cl de crème, 1 gousse d'ail.",
            "",
            "Frottez le plat avec l'ail, disposez les pommes de terre en rondelles,",
            "versez le lait et la crème chauds. Une heure et quart à 160 °C.",
        ]),
        "ratatouille.txt": texte([
            "RATATOUILLE NIÇOISE (6 personnes)",
            "",
            "2 aubergines, 3 courgettes, 2 poivrons, 4 tomates, 2 oignons, thym.",
            "",
            "Faites revenir chaque légume séparément dans l'huile d'olive,",
            "puis laissez mijoter le tout une heure à feu doux.",
        ]),
    },
    "zelvo/programmes/hard/pilotes": {
        "lisezmoi.txt": texte([
            "Pilotes Modem 56K V.90 - Tél-Data Modems",
            "",
            "1. Ouvrez le Panneau de configuration puis Modems.",
            "2. Cliquez sur Ajouter et choisissez « Disquette fournie ».",
            "3. Indiquez ce dossier et sélectionnez votre modèle.",
            "",
            "Ces pilotes sont une démonstration du CD Zelvo : ils n'installent rien.",
        ]),
        "td56v90.inf": texte([
            "; Fichier d'exemple du CD Zelvo (aucun pilote réel)",
            "[Version]",
            "Signature=\"$CHICAGO$\"",
            "Class=Modem",
            "Provider=%TelData%",
            "",
            "[Strings]",
            "TelData=\"Tél-Data Modems\"",
            "Modem1=\"Tél-Data 56K V.90 interne\"",
            "Modem2=\"Tél-Data 56K V.90 externe\"",
        ]),
        "versions.txt": texte([
            "Version 4.12 du 3 juillet 2000",
            "- prise en charge de la norme V.90 sur tous les modèles",
            "- connexion plus stable sur les lignes longues",
        ]),
    },
    "zelvo/magazine/archives": {
        "zelvo_57.txt": texte([
            "CD Zelvo n°57 - juin 2000",
            "Au programme : spécial jeux de l'été, utilitaires de gravure,",
            "et un dossier sur les écrans plats.",
        ]),
        "zelvo_58.txt": texte([
            "CD Zelvo n°58 - juillet 2000",
            "Au programme : la photo numérique, vingt polices de caractères",
            "et les meilleurs partagiciels de l'année.",
        ]),
        "zelvo_59.txt": texte([
            "CD Zelvo n°59 - août 2000",
            "Au programme : créer sa musique sur PC, les navigateurs du moment",
            "et des jeux de réflexion pour les vacances.",
        ]),
    },
}

# ---------------------------------------------------------------------------
# The CD explorer's installer

INSTALLATION_EXPLORATEUR = page("Installation de l'explorateur Zelvo", """
<p>L'explorateur de CD Zelvo retrouve en un instant les programmes publiés sur
tous nos CD depuis le premier numéro : il suffit de taper un nom ou de choisir
une rubrique pour savoir sur quel disque se trouve le logiciel.</p>
<h2>Programme d'installation de démonstration</h2>
<p>Vous venez de lancer l'installateur du CD de démonstration. Il ne copie
rien sur votre ordinateur : l'explorateur reste à installer depuis un vrai CD
Zelvo.</p>
<p class="note">Vous pouvez fermer cette page et revenir à l'interface du
CD.</p>
""", "Rédaction Zelvo")

LISEZMOI_EXPLORATEUR = texte([
    "Explorateur de CD Zelvo - installation",
    "",
    "Le programme setup.exe de ce dossier installe l'explorateur de CD Zelvo.",
    "Sur ce CD de démonstration, il ouvre seulement la page installation.html.",
])
