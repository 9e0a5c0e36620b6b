// dalmor-atelier: the tools of the people who make the CD. It reads a media
// tree with the interface's own readers and window, so that what it reports
// is what the interface will do.
//
//   dalmor-atelier verifier DOSSIER [--json] [--strict]
//   dalmor-atelier planche DOSSIER SORTIE.pdf
//   dalmor-atelier graver DOSSIER SORTIE.iso [--forcer] [--interface INSTALLE] [--arbre ARBRE]
//                         [--support cd|dvd|dvd-dl|cle:TAILLE] [--avec-autres]

#include "atelier/constat.h"
#include "atelier/graver.h"
#include "atelier/planche.h"
#include "atelier/progression.h"
#include "atelier/sondes_fenetre.h"
#include "atelier/verifier.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The help text: printed to standard error with each refused command and to standard output for
// -h, --help or aide.
constexpr const char* usage =
    "Usage :\n"
    "  dalmor-atelier verifier DOSSIER [--json] [--strict]\n"
    "      vérifie l'arborescence du CD dont DOSSIER est la racine (il contient zelvo/) :\n"
    "      une ligne par constat, « chemin:ligne: erreur|avertissement: message », puis ce qui\n"
    "      a été lu et le compte des constats ; --json donne les mêmes constats en JSON, chacun\n"
    "      avec un code stable. Code de sortie 1 s'il y a une erreur (ou, avec --strict, un\n"
    "      avertissement), 0 sinon, 2 si la commande est mal écrite.\n"
    "  dalmor-atelier planche DOSSIER SORTIE.pdf\n"
    "      écrit la planche de contrôle : chaque rubrique dans l'ordre de la roue, sa liste\n"
    "      et chacune de ses fiches telles que la fenêtre les montre, puis les textes d'aide.\n"
    "  dalmor-atelier graver DOSSIER SORTIE.iso [--forcer] [--interface INSTALLE] [--arbre ARBRE]\n"
    "                        [--support cd|dvd|dvd-dl|cle:TAILLE] [--avec-autres]\n"
    "      vérifie DOSSIER puis écrit l'image ISO 9660 (Rock Ridge et Joliet) du CD : le dossier zelvo/\n"
    "      de DOSSIER et, à sa racine, l'interface telle que « cmake --install » l'a installée dans\n"
    "      INSTALLE (par défaut le dossier au-dessus de celui de dalmor-atelier) ; le démarrage est\n"
    "      profilé depuis cet arbre, l'étiquette du volume porte le numéro. Avant tout travail, refuse\n"
    "      une image écrite dans DOSSIER, une interface installée sans son Qt privé, un fichier de\n"
    "      l'interface périmé dans DOSSIER, un ancien disque Zelvo dans l'arbre et une image plus\n"
    "      grande que le support (--support : cd, 700 Mo, par défaut ; dvd, 4,7 Go ; dvd-dl, 8,5 Go ;\n"
    "      cle:8G pour une clé USB de 8 Go). Ce qui, à la racine de DOSSIER, n'est ni zelvo/ ni\n"
    "      l'interface est laissé hors du disque et nommé, sauf avec --avec-autres. Refuse un arbre\n"
    "      qui a une erreur, sauf avec --forcer. --arbre garde l'arbre du disque dans ARBRE.\n";

void ecrire(FILE* f, const QString& texte)
{
    // The text goes out as raw UTF-8 bytes, so accented messages reach the terminal or a pipe
    // unchanged, whatever the C library's locale.
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), f);
    // Flushing after each write keeps results and messages in the order they were written, even
    // when standard output and standard error share one terminal.
    std::fflush(f);
}

// A command that cannot run: a line on standard error, and the same in JSON
// on standard output when the caller asked for JSON.
int refuser(bool json, const QString& dossier, const QString& code, const QString& message, bool aide = false)
{
    // Every refusal exits with 2, the code for a badly written command, whatever the cause.
    ecrire(stderr, QStringLiteral("dalmor-atelier : %1\n").arg(message));
    if (aide)
        std::fputs(usage, stderr);
    if (json) {
        // The JSON goes to standard output only when --json was given, so a caller reading that
        // stream still gets a document describing the refusal instead of nothing.
        const QByteArray t = dalmor::atelier::erreur_json(dossier, code, message);
        std::fwrite(t.constData(), 1, static_cast<size_t>(t.size()), stdout);
    }
    return 2;
}

// Qt's own messages (a missing XDG_RUNTIME_DIR, the sound system of a
// machine without sound, fonts) are about the machine the tool runs on, not
// about the disc: they stay off the terminal. Fatal ones still show.
void messages_qt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped here; only critical and fatal ones reach
    // standard error.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        ecrire(stderr, QStringLiteral("dalmor-atelier (Qt) : %1\n").arg(message));
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before QApplication is built, so messages printed while it starts are filtered
    // too.
    qInstallMessageHandler(messages_qt);
    // The window is never shown: no display is needed, and the rendering is
    // the same wherever the tool runs.
    const bool hors_ecran = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    // Offscreen is chosen only when the caller set no platform; a platform they did set is used as
    // given and left in place.
    if (hors_ecran)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A full QApplication, not a QCoreApplication, because the interface's window and its widgets
    // are built to be read and drawn.
    QApplication app(argc, argv);
    // Not for the programs it runs: the interface started to profile it
    // needs a real display.
    if (hors_ecran)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("dalmor-atelier"));

    // The program's own name is dropped: args[0] is the command, args[1] the DOSSIER.
    QStringList args = QCoreApplication::arguments().mid(1);
    // No command at all is a usage error: exit code 2, with the help text on standard error.
    if (args.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString commande = args[0];
    if (commande == u"-h" || commande == u"--help" || commande == u"aide") {
        std::fputs(usage, stdout);
        return 0;
    }
    // --json is removed wherever it stands before any count of words, so it never counts as a
    // positional argument.
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    const QString dossier = args.value(1);

    if (commande == u"verifier") {
        // After both flags are removed, exactly two words must remain: the command and DOSSIER.
        const bool strict = args.removeAll(QStringLiteral("--strict")) > 0;
        if (args.size() != 2)
            return refuser(json, dossier, QStringLiteral("usage"),
                           QStringLiteral("verifier attend un seul DOSSIER, et au plus --json et --strict"), true);
        if (!QFileInfo(dossier).isDir())
            return refuser(json, dossier, QStringLiteral("dossier-absent"),
                           QStringLiteral("%1 n'est pas un dossier").arg(dossier));
        // Progress goes to standard error and is erased before any result is written, so the
        // results are not mixed with it.
        dalmor::atelier::Progression prog(stderr);
        dalmor::atelier::SondesFenetre sondes(dossier);
        dalmor::atelier::Lu lu;
        // Besides returning the findings, verifier fills `lu` with what was read, used below for
        // the targets and the closing count.
        const auto constats = dalmor::atelier::verifier(dossier, sondes, &lu, prog.etape_fiches(QStringLiteral("verifier")));
        prog.effacer();
        if (json) {
            const QByteArray texte = dalmor::atelier::en_json(QFileInfo(dossier).absoluteFilePath(), constats, lu);
            std::fwrite(texte.constData(), 1, static_cast<size_t>(texte.size()), stdout);
        } else {
            // Each target and the systems it opens on, then the findings.
            for (const auto& c : lu.cibles)
                ecrire(stdout, QStringLiteral("%1: %2 : %3\n")
                                   .arg(c.ligne > 0 ? QStringLiteral("%1:%2").arg(c.chemin).arg(c.ligne) : c.chemin,
                                        c.systemes, c.cible));
            for (const auto& c : constats)
                ecrire(stdout, dalmor::atelier::ligne_constat(c) + QLatin1Char('\n'));
            // The last line gives what was read, the systems, then the count of findings.
            ecrire(stdout, dalmor::atelier::bilan(lu) + QStringLiteral(", ") + dalmor::atelier::bilan_systemes(lu)
                               + QStringLiteral(" : ") + dalmor::atelier::resume(constats) + QLatin1Char('\n'));
        }
        // Errors always fail; warnings fail only with --strict. For example, 0 errors and 2
        // warnings exit 0, or 1 with --strict.
        const bool echec = dalmor::atelier::a_des_erreurs(constats)
                           || (strict && dalmor::atelier::a_des_avertissements(constats));
        return echec ? 1 : 0;
    }

    if (commande == u"planche") {
        // Three words: the command, DOSSIER and the PDF to write.
        if (args.size() != 3)
            return refuser(json, dossier, QStringLiteral("usage"),
                           QStringLiteral("planche attend un DOSSIER et le fichier PDF à écrire"), true);
        if (!QFileInfo(dossier).isDir())
            return refuser(json, dossier, QStringLiteral("dossier-absent"),
                           QStringLiteral("%1 n'est pas un dossier").arg(dossier));
        // ecrire_planche reports success as a bool, turned into exit code 0 or 1.
        return dalmor::atelier::ecrire_planche(dossier, args[2], stderr) ? 0 : 1;
    }

    if (commande == u"graver") {
        dalmor::atelier::OptionsGraver options;
        // Flags and options with values are removed one by one, so that the count at the end sees
        // only the positional words.
        options.forcer = args.removeAll(QStringLiteral("--forcer")) > 0;
        options.avec_autres = args.removeAll(QStringLiteral("--avec-autres")) > 0;
        const qsizetype s = args.indexOf(QStringLiteral("--support"));
        if (s >= 0) {
            // args.value gives an empty string, not an out-of-range read, when --support is the
            // last word; capacite_support then decides whether that is acceptable.
            const std::optional<qint64> capacite = dalmor::atelier::capacite_support(args.value(s + 1));
            if (!capacite)
                return refuser(json, dossier, QStringLiteral("usage"),
                               QStringLiteral("--support attend cd, dvd, dvd-dl ou cle:TAILLE (cle:8G, cle:4000M)"),
                               true);
            options.capacite = *capacite;
            options.support = args[s + 1];
            // The option and its value go together, two entries starting at its index.
            args.remove(s, 2);
        }
        const qsizetype i = args.indexOf(QStringLiteral("--interface"));
        if (i >= 0) {
            // The option is the last word: nothing follows it to name the folder.
            if (i + 1 >= args.size())
                return refuser(json, dossier, QStringLiteral("usage"), QStringLiteral("--interface attend un dossier"),
                               true);
            options.interface = args[i + 1];
            args.remove(i, 2);
        } else {
            // Installed beside the interface: <prefixe>/atelier/dalmor-atelier.
            options.interface = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
        }
        const qsizetype k = args.indexOf(QStringLiteral("--arbre"));
        if (k >= 0) {
            if (k + 1 >= args.size())
                return refuser(json, dossier, QStringLiteral("usage"), QStringLiteral("--arbre attend un dossier"), true);
            options.arbre = args[k + 1];
            args.remove(k, 2);
        }
        // With every option removed, exactly the command, DOSSIER and the ISO must remain.
        if (args.size() != 3)
            return refuser(json, dossier, QStringLiteral("usage"),
                           QStringLiteral("graver attend un DOSSIER et le fichier ISO à écrire"), true);
        if (!QFileInfo(dossier).isDir())
            return refuser(json, dossier, QStringLiteral("dossier-absent"),
                           QStringLiteral("%1 n'est pas un dossier").arg(dossier));
        options.dossier = dossier;
        options.image = args[2];
        options.json = json;
        // graver's return value is the exit code as it stands.
        return dalmor::atelier::graver(options);
    }

    // Any other first word ends here, with the help text and exit code 2.
    return refuser(json, dossier, QStringLiteral("usage"), QStringLiteral("commande %1 inconnue").arg(commande), true);
}
