#include "atelier/graver.h"

#include "atelier/constat.h"
#include "atelier/plateforme_muette.h"
#include "atelier/progression.h"
#include "atelier/sondes_fenetre.h"
#include "atelier/textes_verification.h"
#include "atelier/verifier.h"

#include "formats/arbre_media.h"
#include "formats/chemins.h"
#include "formats/profil.h"
#include "state/medias.h"

#include "platform/passerelle_qt.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace dalmor::atelier {

namespace {

void ecrire(FILE* f, const QString& texte)
{
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), f);
    std::fflush(f);
}

void dire(const QString& texte) { ecrire(stderr, QStringLiteral("graver : %1\n").arg(texte)); }

// Runs a program to its end; its output goes where ours goes, after a line
// saying what runs. False when it cannot start or fails.
bool executer(const QString& programme, const QStringList& args, const QString& dossier = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its standard output is ours too, but on standard error: our standard
    // output holds the findings.
    p.setStandardOutputFile(QProcess::nullDevice());
    if (!dossier.isEmpty())
        p.setWorkingDirectory(dossier);
    p.start(programme, args);
    if (!p.waitForStarted(-1)) {
        dire(QStringLiteral("impossible de lancer %1").arg(programme));
        return false;
    }
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// xorriso's first line names the program and its authors: noise among the
// tool's own lines. The rest of what it says (its warnings, its failures)
// goes on, and its result channel (standard output) comes back.
bool executer_xorriso(const QString& xorriso, const QStringList& args, QByteArray* resultat = nullptr)
{
    QProcess p;
    p.start(xorriso, args);
    if (!p.waitForStarted(-1)) {
        dire(QStringLiteral("impossible de lancer %1").arg(xorriso));
        return false;
    }
    p.waitForFinished(-1);
    const QList<QByteArray> lignes = p.readAllStandardError().split('\n');
    for (const QByteArray& l : lignes)
        if (!l.trimmed().isEmpty() && !(l.startsWith("xorriso ") && l.contains("RockRidge filesystem manipulator")))
            ecrire(stderr, QString::fromLocal8Bit(l) + QLatin1Char('\n'));
    if (resultat)
        *resultat = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Copies `source` (file, folder or link) into the folder `dans`, keeping
// modes (the executable bits of programs) and links, as `cp -a` does.
bool copier(const QString& source, const QString& dans)
{
    return executer(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral("--"), source, dans});
}

QStringList entrees(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// "WEIGHT /path" lines of the profile: xorriso's sort weights, for the
// paths the disc's tree has (xorriso fails on any other).
QStringList poids_xorriso(const QString& fichier, const QString& arbre)
{
    QStringList args;
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return args;
    static const QRegularExpression ligne(QStringLiteral("^(-?[0-9]+)[ \t]+(/.*)$"));
    while (!f.atEnd()) {
        const QString l = QString::fromUtf8(f.readLine()).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = ligne.match(l);
        if (!m.hasMatch() || !QFileInfo::exists(arbre + m.captured(2)))
            continue;
        args << QStringLiteral("-find") << m.captured(2) << QStringLiteral("-exec") << QStringLiteral("sort_weight")
             << m.captured(1) << QStringLiteral("--");
    }
    return args;
}

constexpr qint64 secteur = 2048;
constexpr qint64 mega = 1024 * 1024;

// The media a disc goes on, by the sectors an ISO 9660 image may fill.
struct Support {
    const char* nom;
    qint64 secteurs;
};
constexpr Support supports[] = {
    {.nom = "cd", .secteurs = 360000},      // 80 minutes, "700 Mo"
    {.nom = "dvd", .secteurs = 2295104},    // one layer, "4,7 Go"
    {.nom = "dvd-dl", .secteurs = 4173824}, // two layers, "8,5 Go"
};

// Sizes in Mo rounded up; a medium's room to the nearest, as it is sold.
QString mo(qint64 octets) { return QStringLiteral("%1 Mo").arg((octets + mega - 1) / mega); }
QString mo_support(qint64 octets) { return QStringLiteral("%1 Mo").arg((octets + mega / 2) / mega); }

// What the pieces of an install must be for a disc that starts on a desktop
// without Qt: the launcher, the interface, its private Qt. Relative paths.
constexpr const char* interface_requise[] = {"dalmor", ".dalmor"};
constexpr const char* qt_prive_requis[] = {"qt.conf", "qt/lib/libQt6Core.so.6", "qt/plugins/platforms/libqxcb.so",
                                           "qt/systeme.lst"};

// The room a tree takes in an image: each file rounded up to whole sectors,
// and a directory record per folder in each of the two name trees.
struct Poids {
    qint64 secteurs = 0;
    QStringList images; // an earlier disc of the magazine, found in it
};

// An ISO 9660 image whose volume is the magazine's: an earlier disc.
bool image_du_magazine(const QString& chemin)
{
    QFile f(chemin);
    if (f.size() < 16 * secteur + 72 || !f.open(QIODevice::ReadOnly) || !f.seek(16 * secteur))
        return false;
    const QByteArray pvd = f.read(72);
    return pvd.size() == 72 && pvd.mid(1, 5) == "CD001" && pvd.mid(40, 5).toUpper() == "ZELVO";
}

void peser(const QString& chemin, const QString& racine, Poids& p)
{
    const QFileInfo info(chemin);
    if (info.isSymLink())
        return;
    if (info.isFile()) {
        p.secteurs += (info.size() + secteur - 1) / secteur;
        if (image_du_magazine(chemin))
            p.images << QDir(racine).relativeFilePath(chemin);
        return;
    }
    p.secteurs += 2;
    QDirIterator it(chemin, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        if (f.isSymLink())
            continue;
        if (f.isDir()) {
            p.secteurs += 2;
            continue;
        }
        p.secteurs += (f.size() + secteur - 1) / secteur;
        if (image_du_magazine(f.filePath()))
            p.images << QDir(racine).relativeFilePath(f.filePath());
    }
}

// An image too big for its medium, and what to do.
QString depassement(qint64 taille, qint64 capacite, const QString& support)
{
    return QStringLiteral("l'image ferait %1, plus que les %2 du support %3 : retirez au moins %4 de l'arbre, ou "
                          "choisissez un plus grand support (--support dvd, --support dvd-dl, ou --support cle:8G "
                          "pour une clé USB de 8 Go)")
        .arg(mo(taille), mo_support(capacite), support, mo(taille - capacite));
}

bool contient(const QString& dossier, const QString& chemin)
{
    return chemin == dossier || chemin.startsWith(dossier + QLatin1Char('/'));
}

// The media tree's top folder, "zelvo", as the interface's paths name it.
QString racine_media() { return qs(arbre_media::ini).section(QLatin1Char('\\'), 0, 0); }

bool parmi(const QStringList& noms, const QString& nom) { return noms.contains(nom, Qt::CaseInsensitive); }

// What went wrong before any work, each with what to do; said at once.
struct Refus {
    QString code;
    QString message;
};

int refuser(const OptionsGraver& o, const QString& dossier, const std::vector<Refus>& refus, int statut)
{
    ecrire(stderr, QStringLiteral("graver : rien n'a été fait :\n"));
    for (const Refus& r : refus)
        ecrire(stderr, QStringLiteral("  - %1\n").arg(r.message));
    if (o.json) {
        QStringList messages;
        for (const Refus& r : refus)
            messages << r.message;
        const QByteArray t = erreur_json(dossier, refus.front().code, messages.join(QStringLiteral(" ; ")));
        std::fwrite(t.constData(), 1, static_cast<size_t>(t.size()), stdout);
    }
    return statut;
}

// The letters decomposed and their marks dropped: "été", "ete".
QString sans_accents(const QString& texte)
{
    static const QRegularExpression marques(QStringLiteral("\\p{M}"));
    return texte.normalized(QString::NormalizationForm_KD).remove(marques);
}

// The install a disc is made of: the launcher and the interface, its
// private Qt, the Windows program with its AUTORUN.INF or neither.
void controler_interface(const QString& interface, std::vector<Refus>& refus, int& statut)
{
    QStringList manques;
    for (const char* n : interface_requise)
        if (!QFileInfo(interface + QLatin1Char('/') + QLatin1String(n)).isFile())
            manques << QLatin1String(n);
    if (!manques.isEmpty()) {
        refus.push_back({QStringLiteral("interface-absente"),
                         QStringLiteral("pas d'interface installée dans %1 (il y manque %2, que « cmake --install » y "
                                        "met) ; indiquez-la avec --interface DOSSIER, par exemple "
                                        "build/disque/installe après scripts/graver.sh")
                             .arg(interface, manques.join(QStringLiteral(", ")))});
        statut = 2;
    } else {
        manques.clear();
        for (const char* n : qt_prive_requis)
            if (!QFileInfo::exists(interface + QLatin1Char('/') + QLatin1String(n)))
                manques << QLatin1String(n);
        if (!manques.isEmpty())
            refus.push_back({QStringLiteral("interface-sans-qt"),
                             QStringLiteral("l'interface installée dans %1 n'a pas son Qt privé (il y manque %2) : "
                                            "construite sans -DDALMOR_DISQUE=ON, elle ne démarrerait pas sur un "
                                            "bureau sans Qt. Installez-la depuis une construction configurée avec "
                                            "-DDALMOR_DISQUE=ON (scripts/graver.sh la laisse dans "
                                            "build/disque/installe)")
                                 .arg(interface, manques.join(QStringLiteral(", ")))});
        const bool exe = QFileInfo(interface + QStringLiteral("/DALMOR.EXE")).isFile();
        const bool inf = QFileInfo(interface + QStringLiteral("/AUTORUN.INF")).isFile();
        if (exe != inf)
            refus.push_back({QStringLiteral("interface-windows-incomplete"),
                             QStringLiteral("l'interface installée dans %1 a %2 sans %3 : le disque ne démarrerait "
                                            "pas sous Windows. Réinstallez-la après avoir construit DALMOR.EXE "
                                            "(scripts/graver.sh construit et installe les deux)")
                                 .arg(interface, exe ? QStringLiteral("DALMOR.EXE") : QStringLiteral("AUTORUN.INF"),
                                      exe ? QStringLiteral("AUTORUN.INF") : QStringLiteral("DALMOR.EXE"))});
    }

}

// The image's place: outside the trees it is made of, in a folder that
// exists and takes it.
void controler_sortie(const QString& image, const QString& dossier, const QString& interface,
                      std::vector<Refus>& refus, int& statut)
{
    const QString lieu_image = QFileInfo(image).path();
    if (contient(dossier, image) || contient(interface, image)) {
        refus.push_back({QStringLiteral("sortie-dans-l-arbre"),
                         QStringLiteral("l'image %1 serait dans %2, qui part sur le disque : elle irait sur le "
                                        "disque suivant. Écrivez-la hors de ce dossier, par exemple %3")
                             .arg(image, contient(dossier, image) ? dossier : interface,
                                  QDir::cleanPath(dossier + QStringLiteral("/../") + QFileInfo(image).fileName()))});
        statut = 2;
    } else if (QFileInfo(image).isDir()) {
        refus.push_back({QStringLiteral("sortie-dossier"),
                         QStringLiteral("%1 est un dossier : donnez le nom du fichier image à écrire, comme "
                                        "%1/zelvo.iso")
                             .arg(image)});
        statut = 2;
    } else if (!QFileInfo(lieu_image).isDir()) {
        refus.push_back({QStringLiteral("sortie-sans-dossier"),
                         QStringLiteral("le dossier %1 de l'image n'existe pas : créez-le, ou écrivez l'image ailleurs")
                             .arg(lieu_image)});
        statut = 2;
    } else if (!QFileInfo(lieu_image).isWritable()) {
        refus.push_back({QStringLiteral("sortie-interdite"),
                         QStringLiteral("impossible d'écrire dans %1 : écrivez l'image dans un dossier à vous")
                             .arg(lieu_image)});
        statut = 2;
    }
}

} // namespace

std::optional<qint64> capacite_support(const QString& support)
{
    const QString s = support.trimmed().toLower();
    for (const Support& m : supports)
        if (s == QLatin1String(m.nom))
            return m.secteurs * secteur;
    static const QRegularExpression cle(QStringLiteral("^cle:([0-9]+)([mg]o?)$"));
    if (const QRegularExpressionMatch m = cle.match(s); m.hasMatch()) {
        const qint64 n = m.captured(1).toLongLong();
        const qint64 unite = m.captured(2).startsWith(QLatin1Char('g')) ? 1000LL * 1000 * 1000 : 1000LL * 1000;
        if (n > 0 && n < 100000)
            return n * unite;
    }
    return std::nullopt;
}

const QStringList& noms_interface()
{
    static const QStringList noms{QStringLiteral("dalmor"),        QStringLiteral(".dalmor"),
                                  QStringLiteral("qt.conf"),       QStringLiteral("qt"),
                                  QStringLiteral("autorun.sh"),    QStringLiteral("zelvo.desktop"),
                                  QStringLiteral("zelvo.png"),     QStringLiteral("LISEZMOI.txt"),
                                  QStringLiteral("DALMOR.EXE"),    QStringLiteral("AUTORUN.INF"),
                                  QStringLiteral("ZELVO.ICO")};
    return noms;
}

TriRacine trier_racine(const QStringList& entrees, bool avec_autres)
{
    TriRacine t;
    for (const QString& n : entrees) {
        if (n.compare(racine_media(), Qt::CaseInsensitive) == 0)
            t.pris << n;
        else if (parmi(noms_interface(), n))
            t.perimes << n;
        else if (avec_autres)
            t.pris << n;
        else
            t.laisses << n;
    }
    return t;
}

const QStringList& hors_disque()
{
    static const QStringList noms{QStringLiteral("zelvo"), QStringLiteral("atelier")};
    return noms;
}

QString etiquette_volume(const QString& numero)
{
    QString n = sans_accents(numero).toUpper();
    static const QRegularExpression autres(QStringLiteral("[^A-Z0-9]+"));
    n.replace(autres, QStringLiteral("_"));
    while (n.startsWith(QLatin1Char('_')))
        n.remove(0, 1);
    while (n.endsWith(QLatin1Char('_')))
        n.chop(1);
    if (n.isEmpty())
        return QStringLiteral("ZELVO");
    return (QStringLiteral("ZELVO_") + n).left(32);
}

QByteArray autorun_etiquete(const QByteArray& inf, const QString& numero)
{
    // What Windows shows beside the drive: printable ASCII, read alike in any
    // code page; accents dropped ("été": "ete").
    QString n = sans_accents(numero.trimmed());
    n.replace(QRegularExpression(QStringLiteral("[^ -~]")), QStringLiteral("_"));
    const QByteArray ligne = (QStringLiteral("label=Zelvo") + (n.isEmpty() ? QString() : QLatin1Char(' ') + n)).toLatin1();
    QList<QByteArray> lignes = inf.split('\n');
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    bool pose = false;
    for (QByteArray& l : lignes) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.trimmed().toLower().startsWith("label=")) {
            l = ligne;
            pose = true;
        }
    }
    if (!pose)
        lignes.append(ligne);
    return lignes.join("\r\n") + "\r\n";
}

int graver(const OptionsGraver& o)
{
    const QString dossier = QDir::cleanPath(QFileInfo(o.dossier).absoluteFilePath());
    const QString interface = QDir::cleanPath(QFileInfo(o.interface).absoluteFilePath());
    const QString image = QDir::cleanPath(QFileInfo(o.image).absoluteFilePath());
    const qint64 capacite = o.capacite > 0 ? o.capacite : *capacite_support(QStringLiteral("cd"));
    const QString support = o.support.isEmpty() ? QStringLiteral("cd") : o.support;
    QTemporaryDir temporaire;
    const QString arbre = o.arbre.isEmpty() ? temporaire.filePath(QStringLiteral("arbre"))
                                            : QDir::cleanPath(QFileInfo(o.arbre).absoluteFilePath());

    // 1. Before any work: the install, the image's place, the tree's root
    // and the room on the medium, every problem said at once with what to do.
    std::vector<Refus> refus;
    int statut = 1;
    controler_interface(interface, refus, statut);
    const QString lieu_image = QFileInfo(image).path();
    controler_sortie(image, dossier, interface, refus, statut);
    if (contient(dossier, arbre) || contient(arbre, dossier) || contient(interface, arbre) || contient(arbre, interface)) {
        refus.push_back({QStringLiteral("arbre-de-travail"),
                         QStringLiteral("le dossier de travail %1 ne peut être ni dans l'arbre ou l'interface ni "
                                        "les contenir : choisissez-en un autre avec --arbre")
                             .arg(arbre)});
        statut = 2;
    }

    if (!QFileInfo(dossier + QLatin1Char('/') + racine_media()).isDir()
        && !parmi(QDir(dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot), racine_media()))
        refus.push_back({QStringLiteral("arbre-sans-media"),
                         QStringLiteral("%1 n'a pas de dossier %2 : donnez la racine du CD, le dossier qui contient "
                                        "%2/")
                             .arg(dossier, racine_media())});

    // The tree's root: its media tree goes; a copy of an interface file is
    // replaced by the install's or, when the install has none, refused (a
    // stale program of an earlier disc); anything else is left out.
    const QStringList a_installer = [&] {
        QStringList l;
        for (const QString& n : entrees(interface))
            if (!hors_disque().contains(n))
                l << n;
        return l;
    }();
    TriRacine tri = trier_racine(entrees(dossier), o.avec_autres);
    // A name the install brings wins over the tree's, whatever it is.
    for (qsizetype k = tri.pris.size() - 1; k >= 0; --k)
        if (parmi(a_installer, tri.pris[k]))
            tri.perimes << tri.pris.takeAt(k);
    QStringList remplaces, sans_remplacant;
    for (const QString& n : tri.perimes)
        (parmi(a_installer, n) ? remplaces : sans_remplacant) << n;
    if (!sans_remplacant.isEmpty())
        refus.push_back({QStringLiteral("interface-perimee"),
                         QStringLiteral("%1 dans %2 : %3 de l'interface, sans doute d'un ancien disque, que "
                                        "l'interface installée n'a pas ; il%4 partirai%5 périmé%4 sur le disque. "
                                        "Retirez-l%6 de l'arbre, ou installez une interface qui %7")
                             .arg(verification::enumeration(sans_remplacant), dossier,
                                  sans_remplacant.size() > 1 ? QStringLiteral("des fichiers") : QStringLiteral("un fichier"),
                                  sans_remplacant.size() > 1 ? QStringLiteral("s") : QString(),
                                  sans_remplacant.size() > 1 ? QStringLiteral("ent") : QStringLiteral("t"),
                                  sans_remplacant.size() > 1 ? QStringLiteral("es") : QStringLiteral("e"),
                                  sans_remplacant.size() > 1 ? QStringLiteral("les a") : QStringLiteral("l'a"))});

    // The room the disc takes, and an earlier disc hidden in the tree.
    Poids poids_arbre, poids_interface;
    for (const QString& n : tri.pris)
        peser(dossier + QLatin1Char('/') + n, dossier, poids_arbre);
    for (const QString& n : a_installer)
        peser(interface + QLatin1Char('/') + n, interface, poids_interface);
    if (!poids_arbre.images.isEmpty())
        refus.push_back({QStringLiteral("ancienne-image"),
                         QStringLiteral("%1 : image d'un disque Zelvo déjà gravé, qui partirait dans celui-ci. "
                                        "Retirez-la de l'arbre")
                             .arg(verification::enumeration(poids_arbre.images))});
    // The file system's own sectors: the system area, the descriptors, the
    // path tables; then what xorriso measures exactly before it writes.
    const qint64 estimee = (poids_arbre.secteurs + poids_interface.secteurs + 64) * secteur;
    if (estimee > capacite)
        refus.push_back({QStringLiteral("capacite-depassee"), depassement(estimee, capacite, support)});
    else if (statut != 2) {
        const QStorageInfo place_image(lieu_image);
        if (place_image.isValid() && place_image.bytesAvailable() < estimee)
            refus.push_back({QStringLiteral("sortie-pleine"),
                             QStringLiteral("l'image fera environ %1 et %2 n'a que %3 de libre : faites de la "
                                            "place ou écrivez-la ailleurs")
                                 .arg(mo(estimee), lieu_image, mo(place_image.bytesAvailable()))});
        const QString parent_arbre = QFileInfo(arbre).path();
        const QStorageInfo place_arbre(QFileInfo::exists(parent_arbre) ? parent_arbre : QDir::tempPath());
        if (place_arbre.isValid() && place_arbre.bytesAvailable() < estimee
            && (!place_image.isValid() || place_arbre.rootPath() != place_image.rootPath()))
            refus.push_back({QStringLiteral("travail-plein"),
                             QStringLiteral("l'arbre du disque (environ %1) ne tient pas dans %2 (%3 de libre) : "
                                            "donnez un dossier de travail qui a la place avec --arbre")
                                 .arg(mo(estimee), place_arbre.rootPath(), mo(place_arbre.bytesAvailable()))});
    }

    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty())
        refus.push_back({QStringLiteral("xorriso-absent"),
                         QStringLiteral("xorriso est introuvable : installez le paquet xorriso")});
    if (!refus.empty())
        return refuser(o, dossier, refus, statut);

    if (!tri.laisses.isEmpty())
        dire(QStringLiteral("laissé%1 hors du disque (ni %2/ ni l'interface ; --avec-autres les grave) : %3")
                 .arg(tri.laisses.size() > 1 ? QStringLiteral("s") : QString(), racine_media(),
                      verification::enumeration(tri.laisses)));
    for (const QString& n : remplaces)
        dire(QStringLiteral("%1 de %2 laissé : celui de l'interface installée le remplace").arg(n, dossier));
    if (!QFileInfo(interface + QStringLiteral("/DALMOR.EXE")).isFile())
        dire(QStringLiteral("pas de DALMOR.EXE ni d'AUTORUN.INF dans l'interface installée : le disque ne démarrera "
                            "que sous Linux (scripts/graver.sh construit et installe DALMOR.EXE quand on ne lui "
                            "demande pas --sans-windows)"));

    // 2. The check: a tree with an error is not burnt unless told to.
    {
        Progression prog(stderr);
        SondesFenetre sondes(dossier);
        Lu lu;
        const bool deux = QFileInfo(interface + QStringLiteral("/DALMOR.EXE")).isFile()
                          && QFileInfo(interface + QStringLiteral("/dalmor")).isFile();
        const auto constats = verifier(dossier, sondes, &lu, prog.etape_fiches(QStringLiteral("verifier")), deux);
        prog.effacer();
        for (const auto& c : constats)
            ecrire(stdout, ligne_constat(c) + QLatin1Char('\n'));
        ecrire(stdout, bilan(lu) + QStringLiteral(" : ") + resume(constats) + QLatin1Char('\n'));
        if (a_des_erreurs(constats)) {
            if (!o.forcer) {
                dire(QStringLiteral("l'arbre a des erreurs : pas d'image. Corrigez-les, ou gravez quand même avec "
                                    "--forcer"));
                return 1;
            }
            dire(QStringLiteral("l'arbre a des erreurs : gravé quand même (--forcer)"));
        }
    }

    // 3. The disc's tree: the installed interface (without the demo media
    // and the makers' tools), then what goes of the makers' tree.
    QDir(arbre).removeRecursively();
    if (!QDir().mkpath(arbre)) {
        dire(QStringLiteral("impossible de créer %1").arg(arbre));
        return 1;
    }
    dire(QStringLiteral("arbre du disque dans %1").arg(arbre));
    for (const QString& n : a_installer)
        if (!copier(interface + QLatin1Char('/') + n, arbre))
            return 1;
    for (const QString& n : tri.pris)
        if (!copier(dossier + QLatin1Char('/') + n, arbre))
            return 1;

    // The Windows program's AUTORUN.INF names the disc as the image does.
    PlateformeMuette plateforme(arbre);
    const std::string ini = chemin_media(plateforme, arbre_media::ini);
    const QString numero = qs(lire_profil(arbre_media::section_numero, arbre_media::cle_numero, "", ini));
    if (QFile inf(arbre + QStringLiteral("/AUTORUN.INF")); inf.exists()) {
        if (!inf.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray etiquete = autorun_etiquete(inf.readAll(), numero);
        inf.close();
        if (!inf.open(QIODevice::WriteOnly | QIODevice::Truncate) || inf.write(etiquete) != etiquete.size())
            return 1;
    }

    // 3. The start profiled from this tree: the pre-read list and the order
    // of the files on the disc. The installed interface brings the way to do
    // it; without it (or without cmake) the disc keeps the list installed
    // with the interface, if any.
    const QString poids = temporaire.isValid() ? temporaire.filePath(QStringLiteral("poids.txt"))
                                               : arbre + QStringLiteral(".poids.txt");
    const QString profil = interface + QStringLiteral("/atelier/prelecture.cmake");
    const QString outils = interface + QStringLiteral("/atelier/lecteur");
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (QFileInfo::exists(profil) && !cmake.isEmpty()) {
        dire(QStringLiteral("profil du démarrage depuis cet arbre"));
        if (!executer(cmake, {QStringLiteral("-DARBRE=") + arbre, QStringLiteral("-DPOIDS=") + poids,
                              QStringLiteral("-DOUTILS=") + outils, QStringLiteral("-P"), profil}))
            dire(QStringLiteral("le profil a échoué : l'image est faite sans liste de pré-lecture ni ordre des "
                                "fichiers (le disque démarrera plus lentement)"));
    } else {
        dire(QStringLiteral("profil du démarrage non refait (%1) : le disque garde celui de l'interface installée")
                 .arg(cmake.isEmpty() ? QStringLiteral("cmake introuvable") : profil + QStringLiteral(" absent")));
    }

    // 4. The image, labelled with the issue number: measured first, so
    // that an image too big for its medium is never written.
    const QString etiquette = etiquette_volume(numero);
    const QStringList args = QStringList{QStringLiteral("-no_rc"), QStringLiteral("-report_about"), QStringLiteral("WARNING"),
                                         QStringLiteral("-outdev"), image, QStringLiteral("-volid"), etiquette,
                                         QStringLiteral("-joliet"), QStringLiteral("on"), QStringLiteral("-rockridge"),
                                         QStringLiteral("on"), QStringLiteral("-map"), arbre, QStringLiteral("/")}
                             + poids_xorriso(poids, arbre);
    QByteArray mesure;
    QFile::remove(image);
    if (!executer_xorriso(xorriso, args + QStringList{QStringLiteral("-print_size"), QStringLiteral("-rollback_end")},
                          &mesure)) {
        dire(QStringLiteral("xorriso a échoué en mesurant l'image : pas d'image"));
        return 1;
    }
    static const QRegularExpression taille(QStringLiteral("Image size *: *([0-9]+)s"));
    if (const QRegularExpressionMatch m = taille.match(QString::fromLatin1(mesure)); m.hasMatch()) {
        const qint64 octets = m.captured(1).toLongLong() * secteur;
        if (octets > capacite) {
            dire(QStringLiteral("pas d'image : ") + depassement(octets, capacite, support));
            return 1;
        }
    }
    if (!executer_xorriso(xorriso, args + QStringList{QStringLiteral("-commit")})) {
        dire(QStringLiteral("xorriso a échoué : pas d'image"));
        QFile::remove(image);
        return 1;
    }
    QFile::remove(poids);
    dire(QStringLiteral("image %1 : %2 Mo, étiquette %3")
             .arg(image)
             .arg(QFileInfo(image).size() / (1024 * 1024))
             .arg(etiquette));
    return 0;
}

} // namespace dalmor::atelier
