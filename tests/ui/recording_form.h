#pragma once

#include <main.h>

#include <QList>
#include <QMessageBox>
#include <QString>

// One message box as the window built it.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

    bool operator==(const ShownBox&) const = default;
};

// The main window with its boxes written down instead of run, so that no
// test waits on a modal box.
class RecordingForm : public TForm1 {
public:
    QList<ShownBox> boxes;

protected:
    void execBox(QMessageBox& box) override {
        boxes.append({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
    }
};

inline char* toString(const ShownBox& box) {
    return qstrdup(QStringLiteral("[%1] \"%2\" icon %3 buttons %4")
                       .arg(box.caption, box.text)
                       .arg(box.icon)
                       .arg(box.buttons.toInt())
                       .toUtf8()
                       .constData());
}
