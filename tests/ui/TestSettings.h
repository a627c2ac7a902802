#pragma once

#include <QSettings>
#include <QString>

namespace morvalen::test {

// Sends every user-scope QSettings of the test process (profile, language and hardware values)
// into folder, so no test reads or writes the real user's settings.
inline void PointSettingsAt(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// Stores the hardware type the program reads at its start (14 or 16: Vaskrel4; 0 or 6: it asks).
inline void StoreHardwareCard(int card) {
    QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar"))
        .setValue(QStringLiteral("Hardware/Card"), card);
}

}  // namespace morvalen::test
