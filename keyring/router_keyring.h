#pragma once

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
// loop, so that a slow or missing keyring holds nothing up.
namespace router_keyring {

void read(const QString& address, KeyringDone done);
void store(const QString& address, const RouterPasswords& passwords, KeyringDone done);
void forget(const QString& address, KeyringDone done);

} // namespace router_keyring

} // namespace kolvane
