#include "stored_passwords.h"

#include <router_keyring.h>

#include <QLineEdit>
#include <QPointer>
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

} // namespace

void fillPasswordsFromKeyring(QWidget& mainWindow) {
    const QString address = field(mainWindow, "Edit1").text();
    // The keyring may answer after the window is gone.
    QPointer<QWidget> window(&mainWindow);
    router_keyring::read(address, [window, address](const KeyringAnswer& answer) {
        if (window == nullptr || answer.outcome != KeyringAnswer::Outcome::Done)
            return;
        if (field(*window, "Edit1").text() != address)
            return;
        fillIfEmpty(field(*window, "Edit2"), answer.passwords.user);
        fillIfEmpty(field(*window, "Edit3"), answer.passwords.administrator);
    });
}

} // namespace kolvane
