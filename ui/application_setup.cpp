#include "application_setup.h"

#include "pictures.h"
#include "pixel_art_icon.h"
#include "plain_style.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

// The face the windows are designed for; absent outside Japanese Windows.
const QString kDesignedFace = QStringLiteral("MS PGothic");

// Known Japanese proportional gothics that stand in for it, best match
// first; IPAPGothic is the one the set-up script installs. Any other
// installed one follows them.
const QStringList kStandIns = {
    QStringLiteral("IPAPGothic"),
    QStringLiteral("VL PGothic"),
    QStringLiteral("TakaoPGothic"),
    QStringLiteral("Noto Sans CJK JP"),
};

bool isProportionalGothic(const QString& family) {
    const bool serif = family.contains(QLatin1String("Mincho"), Qt::CaseInsensitive) ||
                       family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) ||
                       family.contains(QLatin1String("Ming"), Qt::CaseInsensitive);
    return !serif && !QFontDatabase::isFixedPitch(family);
}

// The designed face if installed, else the first installed stand-in. The
// windows ask for a face that is there: for an absent one Qt asks fontconfig
// for fallbacks at each new style, some 0.3 ms apiece, before it finds the
// stand-in.
QString installedDesignedFace() {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString& face : QStringList{kDesignedFace} + kStandIns) {
        if (installed.contains(face)) {
            return face;
        }
    }
    const auto other = std::find_if(installed.begin(), installed.end(), isProportionalGothic);
    // With no Japanese face at all, Qt's own fallback.
    return other != installed.end() ? *other : kDesignedFace;
}

// The status bar, tooltips and boxes take the application's font: the
// desktop's face, which for Japanese falls back to a monospaced gothic, and
// which every text field loads as it is built. The application's font in
// the designed face, at the desktop's size, gives all text one face and
// loads one; the windows inherit it. The router console keeps the desktop's
// face around its monospaced text: in the designed face its buttons'
// access-key underlines fill the last pixel row of their text, which the
// contrast check at 150 % reads as background.
void useDesignedFace() {
    const QFont desktop = QApplication::font();
    QFont designed = desktop;
    designed.setFamily(installedDesignedFace());
    QApplication::setFont(designed);
    QApplication::setFont(desktop, "kolvane::ConsoleWindow");
}

} // namespace

namespace kolvane {

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Kolvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVANE_VERSION));
}

void setUpApplication() {
    nameApplication();
    QApplication::setStyle(new PlainStyle);
    // Every window's icon, the boxes' too.
    QApplication::setWindowIcon(pixelArtIcon(pictures::kKolvane));
    // Lets Wayland compositors and task bars find the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KOLVANE_APP_ID));
    useDesignedFace();
}

void setStartAddress(QWidget& mainWindow, const QString& address) {
    auto* field = mainWindow.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    if (field == nullptr)
        throw std::logic_error("The main window has no address field Edit1.");
    field->setText(address);
    // Its host in view: a field too narrow for 127.0.0.1:39115 would show
    // the port and cut the host's first digit.
    field->setCursorPosition(0);
}

} // namespace kolvane
