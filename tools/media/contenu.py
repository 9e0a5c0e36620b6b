"""The catalogue of the demo CD: seven categories of invented programs.

Every entry names the file or folder it opens (`cible`, a path below the
media root with forward slashes) and how the target is made (`genre`):

- programme     a Windows program (`name.exe`, built with the tree) and its
                Linux twin (`name.sh`, a small script); each says what the
                program would be and opens its presentation page
- installateur  the same, for an installer (opens its installation notes)
- telechargement  an HTML page pointing to the (fictitious) publisher's site
- document      a document whose text is in documents.py
- dossier       a folder whose files are in documents.py

`ecrit` overrides the path item written in the catalogue, for the entries
that name their target with another letter case than the file on disk.
"""


class Entree:
    def __init__(self, nom, auteur, code, cible, desc, genre, ecrit=None,
                 lien=None, une_ligne=False):
        self.nom = nom
        self.auteur = auteur
        self.code = code
        self.cible = cible
        self.desc = desc
        self.genre = genre
        self.ecrit = ecrit or "D:\\" + cible.replace('/', '\\')
        self.lien = lien
        self.une_ligne = une_ligne  # author and code on one line


class Commentaire:
    def __init__(self, texte):
        self.texte = texte


P = "zelvo/programmes/"

CATEGORIES = [
    {
        'numero': 0, 'titre': "Vie pratique", 'espacer': False,
        'entrees': [
            Entree("Budget Familial 2000", "Logiciels Cerf-Volant", "S!F120!E!F",
                   P + "vie/budget/lancer.exe",
                   "Tenez vos comptes au centime près : relevés bancaires, "
                   "échéancier, graphiques mensuels et passage à l'euro intégré. "
                   "Idéal pour préparer sereinement la déclaration de revenus.",
                   'programme'),
            Entree("Notes, agenda", "Jean-Luc Fabre", "f!!e!f",
                   P + "vie/agenda/lancer.exe",
                   "Un petit agenda qui se loge près de l'horloge : rendez-vous, "
                   "anniversaires, pense-bêtes et réveil en musique. Léger, "
                   "gratuit et sans publicité.",
                   'programme'),
            Entree("Recettes de Mamie", "Claire Vautrin", "CF!!O!F",
                   "zelvo/programmes/vie/recettes",
                   "Trois recettes de terroir à lire et à imprimer, tirées "
                   "d'un recueil de plus de 300 plats classés par région et par "
                   "saison.",
                   'dossier'),
            Entree("Convertisseur Euro", "Patrice Morvan", "CS!F50!E!F",
                   P + "vie/euro/lancer.exe",
                   "Convertissez vos prix des francs aux euros d'un clic avec la "
                   "calculette intégrée et l'historique de vos opérations. "
                   "Parfait pour apprivoiser la nouvelle monnaie.",
                   'programme'),
            Entree("Jardin Facile", "Horti-Logiciel", "D!E15!I!F",
                   P + "vie/jardin/setup.exe",
                   "Version de démonstration du logiciel de jardinage : "
                   "calendrier des semis, plan du potager et fiches de 150 "
                   "plantes. La version complète est en vente en magasin.",
                   'installateur'),
            Entree("Roots Explorer 2.1", "Oakleaf Software", "S!$25!T!A",
                   "zelvo/web/roots/index.html",
                   "Généalogie en anglais : arbres illustrés, import "
                   "GEDCOM et impression sur plusieurs pages. Téléchargez la "
                   "dernière version sur le site de l'éditeur.",
                   'telechargement', lien="https://www.example.com/roots-explorer/"),
            Entree("Code de la Route 2000", "Auto-École Multimédia", "D!F99!E!F",
                   P + "vie/code/lancer.exe",
                   "Révisez le code de la route avec 400 questions en images et des examens "
                   "blancs chronométrés comme le jour J. La démo offre une "
                   "série complète de 40 questions.",
                   'programme'),
        ],
    },
    {
        'numero': 1, 'titre': "Création Multimédia", 'espacer': False,
        'entrees': [
            Entree("Pinceau Magique 3", "Atelier Pixel", "S!F150!E!F",
                   P + "crea/pinceau/lancer.exe",
                   "Retouche photo et dessin : calques, filtres artistiques, "
                   "pinceaux personnalisables et export en GIF animé pour vos "
                   "pages perso.",
                   'programme'),
            Entree("Studio MIDI 16", "Harmonia Software", "CS!$20!I!E",
                   P + "crea/midi/setup.exe",
                   "Séquenceur MIDI 16 pistes avec partition, éditeur de batterie "
                   "et table de mixage. Interface en anglais mais très simple à "
                   "prendre en main.",
                   'installateur'),
            Entree("Ciné Montage", "Vidéo Concept", "D!E45!I!F",
                   P + "crea/cinemontage/setup.exe",
                   "Montage vidéo pour débutants : découpez vos films de "
                   "vacances, ajoutez transitions et titres puis exportez en AVI. "
                   "Démo limitée à 30 secondes de film.",
                   'installateur'),
            Entree("Galerie Photo Web", "Sophie Marchal", "F!!E!F",
                   P + "crea/galerie/lancer.exe",
                   "Créez en trois clics un album photo au format HTML à publier "
                   "sur votre site ou à graver sur CD. Vignettes automatiques et "
                   "modèles de pages fournis.",
                   'programme'),
            Entree("Volume 3D", "Polygon Works", "S!$30!T!A",
                   "zelvo/web/volume3d/index.html",
                   "Un modeleur 3D en anglais : primitives, extrusion, textures et "
                   "rendu en lancer de rayons. Téléchargez la version "
                   "d'essai de 30 jours sur le site de l'éditeur.",
                   'telechargement', lien="https://www.example.org/volume3d/"),
            Entree("Aquarium", "Nicolas Perrin", "cf!!e!z",
                   P + "crea/aquarium/lancer.exe",
                   "Économiseur d'écran où des poissons tropicaux nagent entre "
                   "les algues. Aucun texte à lire : il parle "
                   "toutes les langues !",
                   'programme'),
            Entree("Fonds d'écran du mois", "Rédaction Zelvo", "F!!O!Z",
                   "zelvo/images/fonds ecran",
                   "Trois fonds d'écran exclusifs en 800x600 pour habiller "
                   "votre bureau aux couleurs de Zelvo.",
                   'dossier'),
        ],
    },
    {
        'numero': 2, 'titre': "Internet", 'espacer': False,
        'entrees': [
            Entree("Navig'Mail 4", "Courrier Soft", "F!!I!F",
                   P + "net/navigmail/setup.exe",
                   "Client de messagerie gratuit : plusieurs comptes POP3, "
                   "filtres contre les publicités, carnet d'adresses et "
                   "correcteur orthographique français.",
                   'installateur'),
            Entree("TéléchargeTout", "Michel Garnier", "S!F80!E!F",
                   P + "net/telechargetout/lancer.exe",
                   "Reprenez vos téléchargements interrompus là où ils se sont "
                   "arrêtés et programmez-les la nuit pour profiter des heures "
                   "creuses. Indispensable avec un modem 56K.",
                   'programme'),
            Entree("Web Éditeur Express", "HTML Factory", "CS!E20!E!F",
                   P + "net/webediteur/lancer.exe",
                   "Créez votre page perso sans connaître le HTML : glissez vos "
                   "textes et vos images, choisissez un modèle et publiez par FTP "
                   "en un clic.",
                   'programme'),
            Entree("ChatBox IRC", "Netwave Ltd", "S!$15!T!E",
                   "zelvo/web/chatbox/index.html",
                   "Un client IRC en anglais pour discuter en direct sur des "
                   "milliers de salons. Téléchargez la version 2.3 sur le site "
                   "de l'éditeur.",
                   'telechargement', lien="https://www.example.com/chatbox/"),
            Commentaire("Les documents suivants se lisent avec votre navigateur"),
            Entree("Guide des FAI", "Rédaction Zelvo", "F!!O!F",
                   "zelvo/docs/fai.html",
                   "Le comparatif des fournisseurs d'accès gratuits et "
                   "payants : tarifs, numéros d'accès, qualité des connexions et "
                   "services compris.",
                   'document'),
            Entree("Anti-Popup Guard", "Shield Labs", "s!$10!e!a",
                   P + "net/antipopup/lancer.exe",
                   "Fermez automatiquement les fenêtres publicitaires qui "
                   "s'ouvrent pendant votre navigation. Interface en anglais.",
                   'programme'),
            Entree("Kit Ondaweb", "Ondaweb", "F!!I!F",
                   P + "net/ondaweb/setup.exe",
                   "Connectez-vous à Internet sans abonnement : vous ne payez que "
                   "la communication locale. Installation guidée en cinq minutes.",
                   'installateur'),
        ],
    },
    {
        'numero': 3, 'titre': "Hardware", 'espacer': True,
        'entrees': [
            Entree("Diagnostic PC", "Octet Labs", "F!!E!F",
                   P + "hard/diagnostic/lancer.exe",
                   "Identifiez processeur, mémoire, carte graphique et disques en "
                   "quelques secondes et imprimez un rapport complet avant de "
                   "faire évoluer votre machine.",
                   'programme'),
            Entree("Pilotes Modem 56K", "Tél-Data Modems", "F!!O!Z",
                   P + "hard/pilotes",
                   "Les derniers pilotes V.90 pour les modems internes et "
                   "externes les plus courants avec la notice d'installation.",
                   'dossier'),
            Entree("Bench 3D 2000", "FrameMeter Inc.", "D!!T!E",
                   "zelvo/web/bench3d/index.html",
                   "Mesurez les performances 3D de votre carte graphique avec des "
                   "scènes de jeu réalistes. Démo en anglais à télécharger (12 "
                   "Mo).",
                   'telechargement', lien="https://www.example.com/bench3d/"),
            Entree("Overclock Master", "Turbo Bits", "CF!!E!A",
                   P + "hard/overclock/lancer.exe",
                   "Surveillez fréquence et température de votre processeur "
                   "en direct. Utilitaire en anglais à manier avec précaution !",
                   'programme'),
            Entree("Testeur de mémoire", "Alain Brunet", "CS!F30!I!F",
                   P + "hard/memoire/setup.exe",
                   "Repérez les barrettes mémoire défectueuses par une "
                   "batterie de tests approfondis lancés au démarrage du PC.",
                   'installateur'),
            Entree("Gravure Facile", "Laser Logiciels", "D!F249!!F",
                   P + "hard/gravure/setup.exe",
                   "Gravez vos CD audio et de données en trois étapes et faites "
                   "des copies de sauvegarde de vos disques. Version de "
                   "démonstration limitée à 10 gravures.",
                   'installateur'),
            Entree("Dossier carte son", "Rédaction Zelvo", "F!!O!F",
                   "zelvo/docs/carte_son.html",
                   "Notre dossier pas à pas pour installer une carte son PCI : "
                   "ouverture du boîtier, choix du connecteur, pilotes et "
                   "premiers réglages.",
                   'document', ecrit="D:\\ZELVO\\DOCS\\CARTE_SON.HTML"),
        ],
    },
    {
        'numero': 4, 'titre': "Outils", 'espacer': False,
        'entrees': [
            Entree("Zipette 2.5", "Compression & Cie", "S!F150!I!F",
                   P + "outils/zipette/setup.exe",
                   "Compressez ou décompressez vos fichiers ZIP, ARJ et LZH par "
                   "simple glisser-déposer. Création d'archives "
                   "auto-extractibles et découpage sur disquettes.",
                   'installateur',
                   ecrit="D:\\zelvo\\programmes\\outils\\zipette\\Setup.EXE"),
            Entree("Ménage, le nettoyeur", "Hervé Colin", "CS!F60!E!F",
                   P + "outils/menage/lancer.exe",
                   "Libérez de la place sur votre disque dur : fichiers "
                   "temporaires, doublons, raccourcis morts et vieux journaux "
                   "sont repérés puis supprimés en toute sécurité.",
                   'programme', une_ligne=True),
            Entree("Renommeur Express", "Daniel Roux", "F!!E!F",
                   P + "outils/renommeur/lancer.exe",
                   "Renommez cent fichiers d'un coup : numéros, "
                   "changement de casse, date de prise de vue des photos et "
                   "remplacement de texte.",
                   'programme'),
            Entree("Virus Sentinel 2000", "Sentinel Security Ltd", "D!E30!I!",
                   P + "outils/sentinel/setup.exe",
                   "Antivirus en anglais avec analyse en temps réel, mise à jour "
                   "mensuelle des signatures et disquette de secours. Démo "
                   "valable 30 jours.",
                   'installateur'),
            Entree("Hexa Edit", "Bytewise", "F!!T!E",
                   "zelvo/web/hexaedit/index.html",
                   "Un éditeur hexadécimal en anglais pour lire et modifier "
                   "n'importe quel fichier octet par octet. Gratuit, sur le "
                   "site de l'auteur.",
                   'telechargement', lien="https://www.example.org/hexaedit/"),
            Entree("Sauvegarde Pro", "Archive Systèmes", "S!$40!E!F",
                   P + "outils/sauvegarde/lancer.exe",
                   "Programmez la sauvegarde de vos documents sur disquettes, "
                   "cartouches ou CD-R et restaurez-les en cas de pépin. "
                   "Sauvegardes incrémentales et compression intégrée.",
                   'programme'),
        ],
    },
    {
        'numero': 5, 'titre': "Les Indispensables", 'espacer': True,
        'entrees': [
            Entree("Lecteur Universel", "Médiasoft", "F!!I!F",
                   P + "indisp/lecteur/setup.exe",
                   "Lisez tous vos fichiers audio et vidéo avec un seul "
                   "programme : MP3, WAV, MIDI, AVI et MPEG. Listes de lecture "
                   "et habillages personnalisables.",
                   'installateur'),
            Entree("Visionneuse Vision", "Vision Team", "F!!E!F",
                   P + "indisp/vision/lancer.exe",
                   "Vos images en un éclair : diaporama, miniatures, "
                   "conversion entre formats et retouches simples. Formats "
                   "BMP, GIF, JPEG, PNG et PCX.",
                   'programme'),
            Entree("Liseuse PDF", "Documents Ouverts", "F!!I!E",
                   P + "indisp/liseuse/setup.exe",
                   "Indispensable pour lire les documents PDF comme les "
                   "notices et les manuels de nombreux logiciels. Version "
                   "anglaise.",
                   'installateur'),
            Entree("Décompresseur", "Lionel Aubry", "CF!!E!F",
                   P + "indisp/decompresseur/lancer.exe",
                   "Ouvrez vos archives ZIP, CAB, TAR et GZ reçues par courrier "
                   "électronique. Un double-clic en extrait le "
                   "contenu.",
                   'programme'),
            Entree("Lecteur MP3 Sonik", "Sonik Team", "F!!T!A",
                   "zelvo/web/sonik/index.html",
                   "Un lecteur MP3 très léger avec égaliseur et "
                   "habillages. En anglais, à télécharger sur le site de "
                   "l'équipe Sonik.",
                   'telechargement', lien="https://www.example.com/sonik/"),
            Entree("Icônes Zelvo", "Rédaction Zelvo", "f!!o!z",
                   "zelvo/images/icones",
                   "Une collection d'icônes aux couleurs du CD pour personnaliser "
                   "vos raccourcis et vos dossiers.",
                   'dossier'),
        ],
    },
    {
        'numero': 6, 'titre': "Zelvo / Magazine", 'espacer': False,
        'entrees': [
            Entree("Guide du CD-ROM", "Rédaction Zelvo", "F!!O!F",
                   "zelvo/docs/guide.html",
                   "Tout pour bien utiliser ce CD : la roue des rubriques, "
                   "l'écran des fiches, le bouton central et l'aide en ligne. À "
                   "lire en premier !",
                   'document', ecrit="D:\\Zelvo\\Docs\\Guide.HTML"),
            Entree("Sommaire du n°60", "Rédaction Zelvo", "F!!O!F",
                   "zelvo/magazine/sommaire.html",
                   "Le sommaire complet du magazine de septembre avec les pages "
                   "de chaque article, des bancs d'essai et du dossier du mois.",
                   'document'),
            Entree("L'éditorial", "Marc Delorme, rédaction", "F!!O!F",
                   "zelvo/magazine/edito.txt",
                   "La rentrée multimédia : le haut débit arrive enfin chez "
                   "les particuliers et l'euro s'invite dans vos logiciels.",
                   'document'),
            Commentaire("Rubrique mise à jour le 12/08/2000"),
            Entree("Courrier des lecteurs", "Les lecteurs de Zelvo", "F!!O!F",
                   "zelvo/magazine/courrier.txt",
                   "Questions, astuces et coups de gueule : une "
                   "sélection des lettres reçues cet été avec les réponses de la "
                   "rédaction.",
                   'document'),
            Entree("Les CD précédents", "Rédaction Zelvo", "F!!O!F",
                   "zelvo/magazine/archives",
                   "Le contenu des trois derniers CD Zelvo (57 à 59) pour "
                   "retrouver un programme que vous auriez manqué.",
                   'dossier'),
            Entree("Abonnez-vous !", "Service Abonnements", "F!!O!F",
                   "zelvo/magazine/abonnement.html",
                   "Onze numéros et leur CD livrés chez vous pour 290 F "
                   "seulement, soit près de 30 % d'économie. Bulletin à "
                   "imprimer.",
                   'document'),
            Entree("Explorateur de CD", "Rédaction Zelvo", "F!!I!F",
                   "zelvo/explorateur/setup.exe",
                   "Installez l'explorateur Zelvo pour retrouver en un instant "
                   "tous les programmes parus sur nos CD depuis le premier "
                   "numéro.",
                   'explorateur'),
        ],
    },
]
