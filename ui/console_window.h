#pragma once

#include <QDialog>
#include <QTimer>

class QPlainTextEdit;

namespace kolvane {

class ConsoleRecord;

// "Router console": the record of the recent connections, in a fixed-width
// font that writes Japanese, following new text while it is open. Copy puts
// it on the clipboard; Save As… is the only way it reaches the disk.
// A dialog to the desktop and to screen readers: Escape and Ctrl+W close it.
class ConsoleWindow : public QDialog {
    Q_OBJECT

public:
    explicit ConsoleWindow(const ConsoleRecord& record, QWidget* parent = nullptr);

    // The record changed: shown soon if the window is open, several
    // changes at once.
    void recordChanged();
    // Shows the record as it is now, scrolled to its end.
    void refresh();
    void copy();
    void saveAs();
    // Writes the text to path as UTF-8; false, with a box, if it could not.
    bool saveTo(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The file the user picks; empty when they cancel.
    virtual QString askSavePath();
    virtual void showSaveError(const QString& text);

private:
    const ConsoleRecord& record_;
    QPlainTextEdit* text_;
    QTimer refreshSoon_;
};

} // namespace kolvane
