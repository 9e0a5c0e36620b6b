#pragma once
// The disc of a month: the makers' media tree with the interface beside it,
// as `cmake --install` laid the interface out, checked, profiled and made
// into an ISO 9660 image (Rock Ridge and Joliet).

#include <QString>
#include <QStringList>

#include <optional>

namespace dalmor::atelier {

struct OptionsGraver {
    QString dossier;   // the makers' tree: the CD's root, holding zelvo/
    QString image;     // the .iso to write
    QString interface; // where `cmake --install` put the interface
    QString arbre;     // where to lay out the disc's tree (kept); a temporary folder when empty
    bool forcer = false; // burn a tree with errors
    bool json = false;
};

// The top-level names of the installed interface that are not the disc's:
// the demo media tree (the makers bring their own) and the makers' tools.
const QStringList& hors_disque();

// The volume label for an issue number: "ZELVO_60"; "ZELVO" without one.
// ISO 9660 allows upper-case letters, digits and '_' only, 32 at most.
QString etiquette_volume(const QString& numero);

// The Windows program's AUTORUN.INF with its label set to the issue number
// ("label=Zelvo 60"), in place of any it had; lines end with CR LF.
QByteArray autorun_etiquete(const QByteArray& inf, const QString& numero);

// Runs the checker, lays out the tree, profiles the start and writes the
// image. Findings go to standard output, progress to standard error. The
// exit status: 0 done, 1 refused (errors) or failed, 2 unusable options.
int graver(const OptionsGraver& options);

} // namespace dalmor::atelier
