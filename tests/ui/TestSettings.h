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

}  // namespace morvalen::test
