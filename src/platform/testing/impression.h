#pragma once
// Readable Qt strings in test failure messages.

#include <QByteArrayView>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(QByteArrayView s, std::ostream* os) { *os << '"' << s.toByteArray().toStdString() << '"'; }
