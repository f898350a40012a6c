#include "aboutmain.h"

#include "text_fit.h"
#include "ui_aboutmain.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

TForm2::TForm2(QWidget& mainWindow) : ui_(std::make_unique<Ui::TForm2>()), mainWindow_(mainWindow) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Not the main window's child: disabling the main window would disable
    // this one too. Being open must not keep the application running either.
    setAttribute(Qt::WA_QuitOnClose, false);
    fitControlsToText(*this);
    QObject::connect(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() {
    close();
}

void TForm2::FormClose() {
    mainWindow_.setEnabled(true);
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
    // Centred over the main window the first time only. Placing it marks the
    // position as the program's choice, so QDialog no longer centres it and
    // it reopens where the user left it.
    if (!event->spontaneous() && !shownBefore_) {
        adjustPosition(&mainWindow_);
        shownBefore_ = true;
    }
    if (windowHandle() != nullptr && mainWindow_.windowHandle() != nullptr) {
        windowHandle()->setTransientParent(mainWindow_.windowHandle());
    }
    QDialog::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // OK is neither the default nor the cancel button: Escape, which QDialog
    // takes for cancel, does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
