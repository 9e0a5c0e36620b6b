// dalmor-atelier: the tools of the people who make the CD. It reads a media
// tree with the interface's own readers and window, so that what it reports
// is what the interface will do.
//
//   dalmor-atelier verifier DOSSIER [--json]
//   dalmor-atelier planche DOSSIER SORTIE.pdf

#include "atelier/constat.h"
#include "atelier/planche.h"
#include "atelier/sondes_fenetre.h"
#include "atelier/verifier.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr const char* usage =
    "Usage :\n"
    "  dalmor-atelier verifier DOSSIER [--json]\n"
    "      vérifie l'arborescence du CD dont DOSSIER est la racine (il contient zelvo/) :\n"
    "      une ligne par constat, « chemin:ligne: erreur|avertissement: message », puis un\n"
    "      résumé ; --json donne les mêmes constats en JSON. Code de sortie 1 s'il y a une\n"
    "      erreur, 0 sinon.\n"
    "  dalmor-atelier planche DOSSIER SORTIE.pdf\n"
    "      écrit la planche de contrôle : chaque rubrique dans l'ordre de la roue, sa liste\n"
    "      et chacune de ses fiches telles que la fenêtre les montre, puis les textes d'aide.\n";

void ecrire(FILE* f, const QString& texte)
{
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), f);
}

int utilisation(FILE* f = stderr)
{
    std::fputs(usage, f);
    return f == stderr ? 2 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The window is never shown: no display is needed, and the rendering is
    // the same wherever the tool runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dalmor-atelier"));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return utilisation();
    const QString commande = args[0];
    if (commande == u"-h" || commande == u"--help" || commande == u"aide")
        return utilisation(stdout);

    if (commande == u"verifier") {
        const bool json = args.removeAll(QStringLiteral("--json")) > 0;
        if (args.size() != 2)
            return utilisation();
        const QString dossier = args[1];
        if (!QFileInfo(dossier).isDir()) {
            ecrire(stderr, QStringLiteral("dalmor-atelier : %1 n'est pas un dossier\n").arg(dossier));
            return 2;
        }
        dalmor::atelier::SondesFenetre sondes(dossier);
        const auto constats = dalmor::atelier::verifier(dossier, sondes);
        if (json) {
            const QByteArray texte = dalmor::atelier::en_json(QFileInfo(dossier).absoluteFilePath(), constats);
            std::fwrite(texte.constData(), 1, static_cast<size_t>(texte.size()), stdout);
        } else {
            for (const auto& c : constats)
                ecrire(stdout, dalmor::atelier::ligne_constat(c) + QLatin1Char('\n'));
            ecrire(stdout, dalmor::atelier::resume(constats) + QLatin1Char('\n'));
        }
        return dalmor::atelier::a_des_erreurs(constats) ? 1 : 0;
    }

    if (commande == u"planche" && args.size() == 3) {
        const QString dossier = args[1];
        if (!QFileInfo(dossier).isDir()) {
            ecrire(stderr, QStringLiteral("dalmor-atelier : %1 n'est pas un dossier\n").arg(dossier));
            return 2;
        }
        return dalmor::atelier::ecrire_planche(dossier, args[2], stderr) ? 0 : 1;
    }

    return utilisation();
}
