#include "console_window.h"

#include "console_text.h"
#include "console_transcript.h"
#include "plain_focus.h"
#include "readable_colours.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace kolvane {

namespace {

// Fixed width, with Japanese: IPAGothic is the monospaced face of the
// Japanese gothic the main window already uses.
QFont consoleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                      QStringLiteral("VL Gothic"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Often enough to follow a session, seldom enough that a long listing does
// not spend its time redrawing.
constexpr int kRefreshMs = 100;

} // namespace

ConsoleWindow::ConsoleWindow(const ConsoleRecord& record, QWidget* parent)
    : QDialog(parent), record_(record), text_(new ConsoleText(this)) {
    setObjectName(QStringLiteral("ConsoleWindow"));
    setWindowTitle(tr("Router console"));
    text_->setObjectName(QStringLiteral("ConsoleText"));
    text_->setFont(consoleFont());
    text_->setAccessibleName(tr("Router console"));

    auto* copyButton = new QPushButton(tr("&Copy"), this);
    copyButton->setObjectName(QStringLiteral("CopyButton"));
    auto* saveButton = new QPushButton(tr("&Save As…"), this);
    saveButton->setObjectName(QStringLiteral("SaveButton"));
    // Enter in the text presses nothing.
    copyButton->setAutoDefault(false);
    saveButton->setAutoDefault(false);
    QObject::connect(copyButton, &QPushButton::clicked, this, &ConsoleWindow::copy);
    QObject::connect(saveButton, &QPushButton::clicked, this, &ConsoleWindow::saveAs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(640, 420);
    // Escape comes with the dialog; Ctrl+W closes a window in most desktop
    // programs.
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    QObject::connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    refreshSoon_.setSingleShot(true);
    refreshSoon_.setInterval(kRefreshMs);
    QObject::connect(&refreshSoon_, &QTimer::timeout, this, &ConsoleWindow::refresh);
    applyReadableColours(*this);
    showFocusPlainly(*this);
}

void ConsoleWindow::recordChanged() {
    if (isVisible() && !refreshSoon_.isActive()) {
        refreshSoon_.start();
    }
}

void ConsoleWindow::refresh() {
    refreshSoon_.stop();
    text_->setPlainText(consoleTranscript(record_));
    text_->moveCursor(QTextCursor::End);
    QScrollBar& bar = *text_->verticalScrollBar();
    bar.setValue(bar.maximum());
}

void ConsoleWindow::setVisible(bool visible) {
    if (visible && !isVisible()) {
        fitOnScreen();
    }
    QDialog::setVisible(visible);
    if (visible) {
        keepOnScreen();
    }
}

// At 200 % on a small screen the drawn size is taller than the screen and
// would put the buttons out of reach. The main window shows how thick the
// desktop's frame is; the dialog then centres itself within the free area.
void ConsoleWindow::fitOnScreen() {
    QMargins frame;
    if (const QWidget* main = parentWidget(); main != nullptr && main->isVisible()) {
        const QRect inner = main->geometry();
        const QRect outer = main->frameGeometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    resize(size().boundedTo(screen()->availableGeometry().size().shrunkBy(frame)));
}

// Qt centres a dialog on its main window, which a large desktop font can
// make about as large as the screen; the frame may then stand out by a
// pixel or more.
void ConsoleWindow::keepOnScreen() {
    const QRect available = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    if (frame != frameGeometry()) {
        move(frame.topLeft());
    }
}

void ConsoleWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refresh();
}

void ConsoleWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyReadableColours(*this);
    }
}

void ConsoleWindow::copy() {
    QApplication::clipboard()->setText(consoleTranscript(record_));
}

void ConsoleWindow::saveAs() {
    const QString path = askSavePath();
    if (!path.isEmpty()) {
        saveTo(path);
    }
}

bool ConsoleWindow::saveTo(const QString& path) {
    // Written aside and moved into place: a failed save leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(consoleTranscript(record_).toUtf8() + '\n') < 0 || !file.commit()) {
        showSaveError(tr("The router console could not be saved to %1: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

QString ConsoleWindow::askSavePath() {
    return QFileDialog::getSaveFileName(this, tr("Save As"), QStringLiteral("router-console.txt"),
                                        tr("Text files (*.txt);;All files (*)"));
}

void ConsoleWindow::showSaveError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace kolvane
