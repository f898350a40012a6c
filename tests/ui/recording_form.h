#pragma once

#include <main.h>

#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

// One message box as the window built it.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString informativeText;
    QMessageBox::StandardButtons buttons;
    // What the texts are read as: never markup, whoever wrote them.
    Qt::TextFormat format = Qt::PlainText;

    bool operator==(const ShownBox&) const = default;
};

// The main window with its boxes and status texts written down, the boxes
// closed at once, as a user who reads each and presses OK, so that no test
// waits on a box.
class RecordingForm : public kolvane::TForm1 {
public:
    QList<ShownBox> boxes;
    // Each new status text as the status bar showed it, in the user's
    // language, and a call for each.
    QStringList statuses;
    std::function<void(const QString&)> onStatus;

    void setStatusText(std::string_view text) override {
        const QLabel& shown = *findChild<QLabel*>(QStringLiteral("StatusText"));
        const QString before = shown.text();
        TForm1::setStatusText(text);
        if (shown.text() != before) {
            statuses.append(shown.text());
            if (onStatus) {
                onStatus(shown.text());
            }
        }
    }

protected:
    void openBox(QMessageBox& box) override {
        boxes.append({box.windowTitle(), box.text(), box.icon(), box.informativeText(),
                      box.standardButtons(), box.textFormat()});
        box.done(QMessageBox::Ok);
    }
};

inline char* toString(const ShownBox& box) {
    return qstrdup(QStringLiteral("[%1] \"%2\" (%6) icon %3 buttons %4 format %5")
                       .arg(box.caption, box.text)
                       .arg(box.icon)
                       .arg(box.buttons.toInt())
                       .arg(box.format)
                       .arg(box.informativeText)
                       .toUtf8()
                       .constData());
}
