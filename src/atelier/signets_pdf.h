#pragma once
// Bookmarks (the PDF's outline) added to a finished PDF file, as an
// incremental update: the writer's file stays as it is, and new objects, a
// new catalogue and a new cross-reference section follow it. Qt's PDF writer
// has no outline of its own.

#include <QByteArray>
#include <QString>

#include <vector>

namespace dalmor::atelier {

struct Signet {
    QString titre{};
    int page = 1; // 1-based
    std::vector<Signet> enfants{};
    bool ouvert = true; // its children shown at first
};

// The file's bytes with `signets` as its outline, shown when it opens; empty
// when the file is not one the tool can read (no classic cross-reference
// table, no catalogue or page tree where expected, a page beyond the last).
QByteArray avec_signets(const QByteArray& pdf, const std::vector<Signet>& signets);

} // namespace dalmor::atelier
