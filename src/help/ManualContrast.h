#pragma once
// The manual viewer's background: one of three values for the whole installation, the order the
// contrast button steps through them, their colours, and where the choice is kept.
#include <QString>
#include <QStringList>

// "1", "2" and "3", in the order of the cycle.
const QStringList &ManualContrasts();
bool IsManualContrast(const QString &text);
// The value after this one, or empty text when this is not a value.
QString NextManualContrast(const QString &contrast);
// The background as &H00BBGGRR&: "1" the system's window background (&H80000005&), "2" white,
// "3" light grey.
quint32 ManualContrastColour(const QString &contrast);

inline const QString DesignManualContrast = QStringLiteral("1");
inline const QString ManualContrastSection = QStringLiteral("GUIDA");
inline const QString ManualContrastKey = QStringLiteral("contrasto");
