#pragma once

#include <QApplication>
#include <QFont>

// The desktop font size a window test runs under, from
// TEST_DESKTOP_FONT_POINTS: what a desktop's font settings (GTK's, KDE's,
// qt6ct's) hand to Qt. Unset, Qt's own 9 points stay.
inline void useTestDesktopFont() {
    if (const int points = qEnvironmentVariableIntValue("TEST_DESKTOP_FONT_POINTS")) {
        QFont desktop = QApplication::font();
        desktop.setPointSize(points);
        QApplication::setFont(desktop);
    }
}
