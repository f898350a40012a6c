#include "router_keyring.h"

#include "session_bus.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTimer>

namespace kolvane {

namespace {

using Outcome = KeyringAnswer::Outcome;

// The keyring shows this name beside each entry.
const QString kService = QStringLiteral("Kolvane");

// The name a keyring service owns on the session bus.
const QString kSecretService = QStringLiteral("org.freedesktop.secrets");

// One entry per router: "192.168.0.1" and "192.168.0.1 " are the same router.
QString keyFor(const QString& address) {
    // Changing this rule would leave entries stored under the old form of the key out of reach.
    return address.trimmed().toLower();
}

QString encoded(const RouterPasswords& passwords) {
    const QJsonObject object{{QStringLiteral("user"), passwords.user},
                             {QStringLiteral("administrator"), passwords.administrator}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object, or lacks a field, gives empty strings instead of an error, so
// the read still ends as Done.
RouterPasswords decoded(const QString& text) {
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    return {object.value(QStringLiteral("user")).toString(),
            object.value(QStringLiteral("administrator")).toString()};
}

KeyringAnswer answerOf(const QKeychain::Job& job) {
    KeyringAnswer answer;
    switch (job.error()) {
    case QKeychain::NoError:
        answer.outcome = Outcome::Done;
        break;
    case QKeychain::EntryNotFound:
        answer.outcome = Outcome::NotFound;
        break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        answer.outcome = Outcome::Locked;
        answer.error = job.errorString();
        break;
    default:
        answer.outcome = Outcome::Failed;
        answer.error = job.errorString();
        break;
    }
    return answer;
}

// Starts job, which deletes itself once it has finished; finish hears of it
// while receiver lives.
template <class Job, class Finish>
void run(Job* job, const QString& key, QObject* receiver, Finish finish) {
    job->setKey(key);
    // Only the keyring: a password never goes to a plain file.
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, receiver != nullptr ? receiver : job,
                     [job, finish] { finish(*job); });
    job->start();
}

using Attributes = QMap<QString, QString>;

// QtKeychain reports a dismissed unlock prompt as no entry at all: the
// Secret Service library gives it neither a secret nor an error. The service
// itself tells, without a prompt, whether a locked item matches.
void answerNotFound(const QString& key, QObject* receiver, const KeyringDone& done) {
    static const QMetaType attributesType = qDBusRegisterMetaType<Attributes>();
    Q_UNUSED(attributesType);
    QDBusMessage search = QDBusMessage::createMethodCall(
        kSecretService, QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    // QtKeychain's attributes for an entry: the key and the service.
    search << QVariant::fromValue(
        Attributes{{QStringLiteral("user"), key}, {QStringLiteral("server"), kService}});
    // Never starts a Secret Service of its own: QtKeychain may use another.
    search.setAutoStartService(false);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(search), receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done] {
        watcher->deleteLater();
        const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> found = *watcher;
        KeyringAnswer answer;
        answer.outcome = found.isValid() && !found.argumentAt<1>().isEmpty() ? Outcome::Locked
                                                                             : Outcome::NotFound;
        done(answer);
    });
}

KeyringAnswer noKeyring(const QString& why) {
    KeyringAnswer answer;
    answer.outcome = Outcome::Failed;
    answer.error = why;
    return answer;
}

// From the event loop, as a job would answer.
void answerLater(QObject* receiver, const KeyringDone& done, const KeyringAnswer& answer) {
    QTimer::singleShot(0, receiver != nullptr ? receiver : QCoreApplication::instance(),
                       [done, answer] { done(answer); });
}

// Runs start once the session bus has said that a keyring service owns its
// name there; else done hears Failed. Only then is QtKeychain's Secret
// Service library loaded: libsecret and GIO cost megabytes and a thread, and
// GIO starts a bus of its own when it finds none.
void whenKeyringServed(QObject* receiver, const KeyringDone& done,
                       const std::function<void()>& start) {
    if (sessionBusAddress().isEmpty()) {
        answerLater(receiver, done, noKeyring(QStringLiteral("no session bus")));
        return;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        answerLater(receiver, done, noKeyring(bus.lastError().message()));
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), kSecretService), receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done, start] {
        watcher->deleteLater();
        const QDBusPendingReply<bool> owned = *watcher;
        if (owned.isValid() && owned.value()) {
            start();
        } else {
            done(noKeyring(owned.isError()
                               ? owned.error().message()
                               : QStringLiteral("no keyring service on the session bus")));
        }
    });
}

} // namespace

namespace router_keyring {

void read(const QString& address, KeyringDone done, QObject* receiver) {
    const QString key = keyFor(address);
    whenKeyringServed(receiver, done, [done, key, receiver] {
        run(new QKeychain::ReadPasswordJob(kService), key, receiver,
            [done, key, receiver](const QKeychain::ReadPasswordJob& job) {
                KeyringAnswer answer = answerOf(job);
                if (answer.outcome == Outcome::NotFound) {
                    answerNotFound(key, receiver, done);
                    return;
                }
                if (answer.outcome == Outcome::Done) {
                    answer.passwords = decoded(job.textData());
                }
                done(answer);
            });
    });
}

void store(const QString& address, const RouterPasswords& passwords, KeyringDone done,
           QObject* receiver) {
    whenKeyringServed(receiver, done, [address, passwords, done, receiver] {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setTextData(encoded(passwords));
        run(job, keyFor(address), receiver,
            [done](const QKeychain::Job& finished) { done(answerOf(finished)); });
    });
}

void forget(const QString& address, KeyringDone done, QObject* receiver) {
    whenKeyringServed(receiver, done, [address, done, receiver] {
        run(new QKeychain::DeletePasswordJob(kService), keyFor(address), receiver,
            [done](const QKeychain::Job& finished) { done(answerOf(finished)); });
    });
}

} // namespace router_keyring

} // namespace kolvane
