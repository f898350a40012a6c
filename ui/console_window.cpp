#include "console_window.h"

#include "console_transcript.h"
#include "design_size.h"
#include "readable_colours.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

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
    : QDialog(parent), record_(record), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("ConsoleWindow"));
    setWindowTitle(tr("Router console"));
    text_->setObjectName(QStringLiteral("ConsoleText"));
    // Read-only, with a caret that the arrows move and a screen reader
    // follows; one console line is one line on the screen.
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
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
    resize(QSize(640, 420).boundedTo(roomForWindow(*this)));
    // Escape comes with the dialog; Ctrl+W closes a window in most desktop
    // programs.
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    QObject::connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    refreshSoon_.setSingleShot(true);
    refreshSoon_.setInterval(kRefreshMs);
    QObject::connect(&refreshSoon_, &QTimer::timeout, this, &ConsoleWindow::refresh);
    applyReadableColours(*this);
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

void ConsoleWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refresh();
}

// Qt 6.4 on Wayland, where it draws the title bar itself, takes that frame
// off a size the compositor hands back for the whole window, so the console
// would lose the frame's height at each opening. The sign: the frame is now
// what the inside was. Given back its size, it keeps it.
void ConsoleWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize frame = frameGeometry().size();
    if (frame == event->oldSize() && frame != size()) {
        resize(event->oldSize());
    }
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
    // In the documents folder rather than wherever Kolvane was started from.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QFileDialog::getSaveFileName(this, tr("Save As"),
                                        QDir(folder).filePath(QStringLiteral("router-console.txt")),
                                        tr("Text files (*.txt);;All files (*)"));
}

void ConsoleWindow::showSaveError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace kolvane
