#pragma once
// Qt's strings in the failure messages of the Qt side's tests: as text, not
// as GoogleTest's dump of their bytes. One definition for every test.

#include <QString>

#include <ostream>

// Beside QString, in the global namespace, where GoogleTest looks for it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
