#pragma once
// What the fuzz targets share: one temporary folder per process, files
// rewritten in it for every input, and a check that stops the run.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace dalmor::fuzz {

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
[[noreturn]] inline void echec(const char* quoi, const char* fichier, int ligne)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", quoi, fichier, ligne);
    std::abort();
}
#define DALMOR_FUZZ_VERIFIER(cond) \
    ((cond) ? void(0) : ::dalmor::fuzz::echec(#cond, __FILE__, __LINE__))
// The same, naming the text the check was about.
#define DALMOR_FUZZ_VERIFIER_SUR(cond, texte)                                               \
    ((cond) ? void(0)                                                                     \
            : (std::fprintf(stderr, "about: \"%s\"\n", qPrintable(texte)),                  \
               ::dalmor::fuzz::echec(#cond, __FILE__, __LINE__)))

// Qt's warnings (such as "Broken filename passed to function" for a path
// holding a NUL) would flood the run's output; fatal messages still abort.
inline void taire_qt()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& texte) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(texte));
            std::abort();
        }
    });
}

// The process's temporary folder, made once and kept for the whole run (its
// files are rewritten for each input, never created afresh).
inline const QString& dossier_temporaire()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/dalmor-fuzz-XXXXXX"));
    static const QString chemin = [] {
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            std::abort();
        }
        return dir.path();
    }();
    return chemin;
}

// Writes `contenu` to `chemin`, replacing what was there; folders are made once.
inline void ecrire(const QString& chemin, const char* donnees, size_t taille)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
            std::abort();
        }
    }
    if (taille > 0 && f.write(donnees, static_cast<qint64>(taille)) != static_cast<qint64>(taille)) {
        std::fprintf(stderr, "short write to %s\n", qPrintable(chemin));
        std::abort();
    }
}

} // namespace dalmor::fuzz
