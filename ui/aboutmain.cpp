#include "aboutmain.h"

#include "design_size.h"
#include "readable_colours.h"
#include "text_fit.h"
#include "ui_aboutmain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>

namespace kolvane {

namespace {

// Long enough for a window manager's or compositor's answer to the window
// closing, short enough that nobody types into the void meanwhile.
constexpr int kHandBackMs = 250;

} // namespace

TForm2::TForm2(QWidget& mainWindow)
    : QDialog(&mainWindow), ui_(std::make_unique<Ui::TForm2>()), mainWindow_(mainWindow) {
    ui_->setupUi(this);
    applyDesignSize(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    // Being open must not keep the application running.
    setAttribute(Qt::WA_QuitOnClose, false);
    fitControlsToText(*this);
    applyReadableColours(*this);
    QObject::connect(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() {
    close();
}

void TForm2::FormClose() {
    // A window manager or a Wayland compositor hands the keyboard back to the
    // main window by itself, and may flag an activation request it did not
    // need as urgent; ask only where nobody has taken the keyboard a moment
    // later, as on a bare X server.
    QTimer::singleShot(kHandBackMs, &mainWindow_, [&main = mainWindow_] {
        if (QGuiApplication::focusWindow() == nullptr && main.isVisible()) {
            main.activateWindow();
        }
    });
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
    // Centred over the main window the first time only. Placing it marks the
    // position as the program's choice, so QDialog no longer centres it and
    // it reopens where the user left it. A Wayland compositor places it by
    // its main window, its transient parent, and ignores the position.
    if (!event->spontaneous() && !shownBefore_) {
        adjustPosition(&mainWindow_);
        shownBefore_ = true;
    }
    QDialog::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // OK is neither the default nor the cancel button: Escape, which QDialog
    // takes for cancel, does nothing, and Enter presses OK because it has
    // the focus (a default button would be painted in the selection colour,
    // which its text need not read on).
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ui_->Button1->hasFocus()) {
            event->accept();
            ui_->Button1->click();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyReadableColours(*this);
    }
}

} // namespace kolvane
