#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kolvane {

// The two console passwords of one router, as the user typed them.
struct RouterPasswords {
    QString user;
    QString administrator;
};

// What the desktop keyring answered.
struct KeyringAnswer {
    enum class Outcome {
        Done,
        // Nothing is stored for that router.
        NotFound,
        // The keyring is locked, and was not unlocked: its unlock prompt was
        // dismissed, or access was denied.
        Locked,
        // No keyring to ask (no Secret Service on the session bus), or it failed.
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    // The keyring's own words when it failed.
    QString error;
    // What a read found.
    RouterPasswords passwords;
};

using KeyringDone = std::function<void(const KeyringAnswer&)>;

// The passwords of each router, kept in the desktop keyring (the Secret
// Service, through QtKeychain) under the router's address; never in a file
// of our own. Each call returns at once and answers later from the event
// loop, so that a slow or missing keyring holds nothing up. QtKeychain and
// the Secret Service library it loads are asked only when a keyring service
// owns its name on the session bus; else the answer is Failed, and no
// session bus is started to ask.
//
// done is called once, from the event loop, while receiver lives: a caller
// that stops waiting deletes its receiver, and an answer that comes later
// reaches nobody. Without a receiver done is called whenever the keyring
// answers, and must hold all it needs. A job itself is never taken back:
// the Secret Service library holds on to it until the service answers or
// leaves the bus.
namespace router_keyring {

void read(const QString& address, KeyringDone done, QObject* receiver = nullptr);
void store(const QString& address, const RouterPasswords& passwords, KeyringDone done,
           QObject* receiver = nullptr);
void forget(const QString& address, KeyringDone done, QObject* receiver = nullptr);

} // namespace router_keyring

} // namespace kolvane
