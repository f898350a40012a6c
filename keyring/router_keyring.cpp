/*
 * Reads, writes and deletes one keyring entry per router address, with both passwords held
 * together as one JSON text. Each call builds a QtKeychain job and hands it to run(), which sets
 * the key, starts the job and passes it on when it finishes. The job's result then becomes a
 * KeyringAnswer for the caller's callback.
 */
#include "router_keyring.h"

#include <qt6keychain/keychain.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace kolvane {

namespace {

// The keyring shows this name beside each entry.
const QString kService = QStringLiteral("Kolvane");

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
        answer.outcome = KeyringAnswer::Outcome::Done;
        break;
    case QKeychain::EntryNotFound:
        answer.outcome = KeyringAnswer::Outcome::NotFound;
        break;
    default:
        answer.outcome = KeyringAnswer::Outcome::Failed;
        answer.error = job.errorString();
        break;
    }
    return answer;
}

// Starts job; it deletes itself once done has its answer.
template <class Job, class Finish> void run(Job* job, const QString& address, Finish finish) {
    job->setKey(keyFor(address));
    // Only the keyring: a password never goes to a plain file.
    job->setInsecureFallback(false);
    // Connected before start() so that the end of the job cannot be missed.
    QObject::connect(job, &QKeychain::Job::finished, job, [job, finish] { finish(*job); });
    job->start();
}

} // namespace

namespace router_keyring {

void read(const QString& address, KeyringDone done) {
    run(new QKeychain::ReadPasswordJob(kService), address,
        [done](const QKeychain::ReadPasswordJob& job) {
            KeyringAnswer answer = answerOf(job);
            // After NotFound or Failed the passwords stay empty.
            if (answer.outcome == KeyringAnswer::Outcome::Done) {
                answer.passwords = decoded(job.textData());
            }
            done(answer);
        });
}

void store(const QString& address, const RouterPasswords& passwords, KeyringDone done) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    // The text has to be set before run(), which starts the job.
    job->setTextData(encoded(passwords));
    run(job, address, [done](const QKeychain::Job& finished) { done(answerOf(finished)); });
}

void forget(const QString& address, KeyringDone done) {
    run(new QKeychain::DeletePasswordJob(kService), address,
        [done](const QKeychain::Job& finished) { done(answerOf(finished)); });
}

} // namespace router_keyring

} // namespace kolvane
