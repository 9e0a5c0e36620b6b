#include "atelier/graver.h"

#include "atelier/constat.h"
#include "atelier/plateforme_muette.h"
#include "atelier/progression.h"
#include "atelier/sondes_fenetre.h"
#include "atelier/verifier.h"

#include "formats/arbre_media.h"
#include "formats/chemins.h"
#include "formats/profil.h"
#include "state/medias.h"

#include "platform/passerelle_qt.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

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

// "WEIGHT /path" lines of the profile: xorriso's sort weights.
QStringList poids_xorriso(const QString& fichier)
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
        if (!m.hasMatch())
            continue;
        args << QStringLiteral("-find") << m.captured(2) << QStringLiteral("-exec") << QStringLiteral("sort_weight")
             << m.captured(1) << QStringLiteral("--");
    }
    return args;
}

} // namespace

const QStringList& hors_disque()
{
    static const QStringList noms{QStringLiteral("zelvo"), QStringLiteral("atelier")};
    return noms;
}

QString etiquette_volume(const QString& numero)
{
    QString n = numero.trimmed().toUpper();
    n.replace(QRegularExpression(QStringLiteral("[^A-Z0-9_]")), QStringLiteral("_"));
    if (n.isEmpty())
        return QStringLiteral("ZELVO");
    return (QStringLiteral("ZELVO_") + n).left(32);
}

QByteArray autorun_etiquete(const QByteArray& inf, const QString& numero)
{
    // What Windows shows beside the drive: printable ASCII, read alike in any
    // code page.
    QString n = numero.trimmed();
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
    const QString image = QFileInfo(o.image).absoluteFilePath();

    // The interface as installed: its program at the root.
    if (!QFileInfo(interface + QStringLiteral("/dalmor")).isFile()) {
        const QString m = QStringLiteral("pas d'interface installée dans %1 (il y faut dalmor, tel que « cmake "
                                         "--install » l'y met) ; indiquez-la avec --interface DOSSIER")
                              .arg(interface);
        ecrire(stderr, QStringLiteral("dalmor-atelier : %1\n").arg(m));
        if (o.json) {
            const QByteArray t = erreur_json(dossier, QStringLiteral("interface-absente"), m);
            std::fwrite(t.constData(), 1, static_cast<size_t>(t.size()), stdout);
        }
        return 2;
    }
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty()) {
        dire(QStringLiteral("xorriso est introuvable : installez le paquet xorriso"));
        return 1;
    }

    // 1. The check: a tree with an error is not burnt unless told to.
    {
        Progression prog(stderr);
        SondesFenetre sondes(dossier);
        Lu lu;
        const auto constats = verifier(dossier, sondes, &lu, prog.etape_fiches(QStringLiteral("verifier")));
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

    // 2. The disc's tree: the installed interface (without the demo media
    // and the makers' tools), then the makers' tree; what the interface
    // brings wins over a stale copy in the makers' tree.
    QTemporaryDir temporaire;
    const QString arbre = o.arbre.isEmpty() ? temporaire.filePath(QStringLiteral("arbre"))
                                            : QDir::cleanPath(QFileInfo(o.arbre).absoluteFilePath());
    if (arbre == dossier || arbre == interface || arbre.startsWith(dossier + QLatin1Char('/'))
        || dossier.startsWith(arbre + QLatin1Char('/'))) {
        dire(QStringLiteral("le dossier de travail %1 ne peut être ni dans l'arbre ni le contenir").arg(arbre));
        return 2;
    }
    QDir(arbre).removeRecursively();
    if (!QDir().mkpath(arbre)) {
        dire(QStringLiteral("impossible de créer %1").arg(arbre));
        return 1;
    }
    dire(QStringLiteral("arbre du disque dans %1").arg(arbre));
    QStringList pris;
    for (const QString& n : entrees(interface)) {
        if (hors_disque().contains(n))
            continue;
        if (!copier(interface + QLatin1Char('/') + n, arbre))
            return 1;
        pris << n;
    }
    for (const QString& n : entrees(dossier)) {
        if (pris.contains(n)) {
            dire(QStringLiteral("%1 de %2 laissé : celui de l'interface installée le remplace").arg(n, dossier));
            continue;
        }
        if (!copier(dossier + QLatin1Char('/') + n, arbre))
            return 1;
    }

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
    } else {
        dire(QStringLiteral("pas de DALMOR.EXE ni d'AUTORUN.INF dans l'interface installée : le disque ne démarre "
                            "que sous Linux"));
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

    // 4. The image, labelled with the issue number.
    const QString etiquette = etiquette_volume(numero);
    QFile::remove(image);
    QStringList args{QStringLiteral("-no_rc"), QStringLiteral("-report_about"), QStringLiteral("WARNING"),
                     QStringLiteral("-outdev"), image, QStringLiteral("-volid"), etiquette,
                     QStringLiteral("-joliet"), QStringLiteral("on"), QStringLiteral("-rockridge"), QStringLiteral("on"),
                     QStringLiteral("-map"), arbre, QStringLiteral("/")};
    args << poids_xorriso(poids) << QStringLiteral("-commit");
    if (!executer(xorriso, args)) {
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
