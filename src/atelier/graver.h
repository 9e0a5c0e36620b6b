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
    bool avec_autres = false; // also burn what is neither zelvo/ nor the interface
    qint64 capacite = 0;      // the medium's room in bytes; a CD's when 0
    QString support;          // the medium, as the maker named it ("cd", "dvd", "cle:8G")
};

// The room of a medium named on the command line: "cd" (700 MB), "dvd"
// (4.7 GB), "dvd-dl" (8.5 GB) or "cle:TAILLE" for a USB key ("cle:8G",
// "cle:4000M", in the maker's units of 1000). Nothing when unknown.
std::optional<qint64> capacite_support(const QString& support);

// The names the install lays out at the root of the disc: a copy of one of
// them in the makers' tree is a stale interface file.
const QStringList& noms_interface();

// What the disc would hold of `dossier` at its root, and what it leaves out:
// `zelvo` (letter case ignored) goes; any other name is left out unless
// `avec_autres`; the interface's names are told apart (`perimes`).
struct TriRacine {
    QStringList pris;     // burnt as they are
    QStringList laisses;  // neither the media tree nor the interface: left out
    QStringList perimes;  // an interface file in the makers' tree
};
TriRacine trier_racine(const QStringList& entrees, bool avec_autres);

// The top-level names of the installed interface that are not the disc's:
// the demo media tree (the makers bring their own) and the makers' tools.
const QStringList& hors_disque();

// The volume label for an issue number: "ZELVO_60"; "ZELVO" without one.
// ISO 9660 allows upper-case letters, digits and '_' only, 32 at most:
// accents are dropped ("été": "ETE") and a run of other characters becomes
// one '_' ("61-62 été": "ZELVO_61_62_ETE").
QString etiquette_volume(const QString& numero);

// The Windows program's AUTORUN.INF with its label set to the issue number
// ("label=Zelvo 60"), in place of any it had; lines end with CR LF.
QByteArray autorun_etiquete(const QByteArray& inf, const QString& numero);

// Runs the checker, lays out the tree, profiles the start and writes the
// image. Findings go to standard output, progress to standard error. The
// exit status: 0 done, 1 refused (errors) or failed, 2 unusable options.
int graver(const OptionsGraver& options);

} // namespace dalmor::atelier
