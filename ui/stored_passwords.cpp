#include "stored_passwords.h"

#include <router_keyring.h>

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace kolvane {

namespace {

QLineEdit& field(QWidget& mainWindow, const char* name) {
    auto* edit = mainWindow.findChild<QLineEdit*>(QLatin1String(name));
    if (edit == nullptr)
        throw std::logic_error(std::string("The main window has no field ") + name + ".");
    return *edit;
}

void fillIfEmpty(QLineEdit& edit, const QString& text) {
    // What the user has begun to type wins.
    if (edit.text().isEmpty())
        edit.setText(text);
}

// Fills the fields from the keyring after the window's first paint event;
// the zero timer lets that painting reach the screen first.
class FillAfterFirstPaint : public QObject {
public:
    explicit FillAfterFirstPaint(QWidget& mainWindow) : QObject(&mainWindow), window_(mainWindow) {
        mainWindow.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, &window_,
                               [&window = window_] { fillPasswordsFromKeyring(window); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void fillPasswordsFromKeyring(QWidget& mainWindow) {
    const QString address = field(mainWindow, "Edit1").text();
    // The window is the receiver: an answer that comes after it is gone
    // reaches nobody.
    router_keyring::read(
        address,
        [&mainWindow, address](const KeyringAnswer& answer) {
            if (answer.outcome != KeyringAnswer::Outcome::Done ||
                field(mainWindow, "Edit1").text() != address)
                return;
            fillIfEmpty(field(mainWindow, "Edit2"), answer.passwords.user);
            fillIfEmpty(field(mainWindow, "Edit3"), answer.passwords.administrator);
        },
        &mainWindow);
}

void fillPasswordsOnceShown(QWidget& mainWindow) {
    new FillAfterFirstPaint(mainWindow);
}

} // namespace kolvane
