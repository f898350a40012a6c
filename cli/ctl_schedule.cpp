#include "ctl_schedule.h"

#include "ctl_failure.h"
#include "ctl_passwords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace kolvane::ctl_schedule {

namespace {

// The first line of every unit schedule writes: what it may rewrite or
// delete. A unit without it is the user's own.
const QByteArray kMark =
    "# Written by kolvanectl schedule; 'kolvanectl schedule remove' deletes it.";
// The second line of a timer: the command that wrote it, for schedule list.
const QByteArray kCommandMark = "# kolvanectl ";
constexpr int kSystemctlTimeoutMs = 30'000;

QString unitFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/systemd/user");
}

QString unitName(const QString& kind, const char* suffix) {
    return QStringLiteral("kolvane-") + kind + QLatin1String(suffix);
}

QString unitPath(const QString& kind, const char* suffix) {
    return unitFolder() + QLatin1Char('/') + unitName(kind, suffix);
}

struct Systemctl {
    int status = -1;
    QString output;
    bool started = false;
};

Systemctl systemctl(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + arguments);
    Systemctl answer;
    answer.started = process.waitForStarted();
    if (!answer.started)
        return answer;
    if (!process.waitForFinished(kSystemctlTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return answer;
    }
    answer.output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() == QProcess::NormalExit)
        answer.status = process.exitCode();
    return answer;
}

[[noreturn]] void notScheduled(const QString& why) {
    throw CtlFailure(ExitCode::NotScheduled, why);
}

void runSystemctl(const QStringList& arguments) {
    const Systemctl answer = systemctl(arguments);
    if (answer.status != 0)
        notScheduled(CtlText::tr("'systemctl --user %1' failed: %2")
                         .arg(arguments.join(QLatin1Char(' ')), answer.output));
}

enum class Change { Add, Remove };

// Without a user manager a timer would never run, nor could one be stopped:
// say so before a unit is written or removed.
void checkUserManager(Change change) {
    const Systemctl answer = systemctl({QStringLiteral("show-environment")});
    const bool adding = change == Change::Add;
    if (!answer.started)
        notScheduled(
            adding ? CtlText::tr("nothing was scheduled: there is no systemctl to run the timers")
                   : CtlText::tr("nothing was removed: there is no systemctl to stop the timers"));
    if (answer.status != 0)
        notScheduled((adding ? CtlText::tr("nothing was scheduled: no systemd user manager runs "
                                           "for you (systemctl --user: %1)")
                             : CtlText::tr("nothing was removed: no systemd user manager runs "
                                           "for you (systemctl --user: %1)"))
                         .arg(answer.output));
}

enum class Found { None, Ours, Foreign };

Found unitAt(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return Found::None;
    if (!file.open(QIODevice::ReadOnly))
        return Found::Foreign;
    return file.readLine().trimmed() == kMark ? Found::Ours : Found::Foreign;
}

void refuseForeign(const QString& kind) {
    for (const char* suffix : {".service", ".timer"}) {
        const QString path = unitPath(kind, suffix);
        if (unitAt(path) == Found::Foreign)
            notScheduled(CtlText::tr("%1 was not written by kolvanectl schedule; it was left as "
                                     "it is")
                             .arg(path));
    }
}

// Specifiers are expanded in a Description too.
QString literal(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escaped;
}

// A word of the command shown in a comment, as a shell would take it.
QString shellWord(const QString& word) {
    static const QString plain =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.:/=@+,");
    bool safe = !word.isEmpty();
    for (const QChar c : word)
        safe = safe && (c.unicode() > 0x7f || plain.contains(c));
    if (safe)
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// One word of an ExecStart= line as systemd reads it back: quoted, with
// specifiers (%) and variables ($) taken literally.
QString unitWord(const QString& word) {
    QString quoted;
    for (const QChar c : word) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%') || c == QLatin1Char('$'))
            quoted += c;
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The run's options, each group where both command lines put it.
QStringList sessionOptions(const CtlRequest& request) {
    QStringList options;
    if (request.sameAsUser)
        options << QStringLiteral("--same-as-user");
    if (request.timeLimitGiven)
        options << QStringLiteral("--time-limit") << QString::number(request.timeLimitSeconds);
    return options;
}

QStringList providerOptions(const CtlRequest& request) {
    QStringList options;
    if (request.changeDefaultRoute)
        options << QStringLiteral("--change-default-route");
    if (request.autoDisconnectOff)
        options << QStringLiteral("--auto-disconnect-off");
    return options;
}

// What the timer's run is given: the same request, without a terminal.
QStringList runArguments(const CtlRequest& request, const QString& passwordFile) {
    QStringList arguments{QStringLiteral("--address"), request.address};
    if (!passwordFile.isEmpty())
        arguments << QStringLiteral("--password-file") << passwordFile;
    return arguments << sessionOptions(request) << request.scheduleAction << request.provider
                     << providerOptions(request);
}

// The command that schedules the same run again, for schedule list.
QStringList scheduleArguments(const CtlRequest& request, const QString& time,
                              const QString& passwordFile) {
    QStringList arguments{QStringLiteral("schedule"), request.scheduleAction, request.provider};
    arguments << QStringLiteral("--at") << time << QStringLiteral("--address") << request.address
              << sessionOptions(request) << providerOptions(request);
    if (!passwordFile.isEmpty())
        arguments << QStringLiteral("--password-file") << passwordFile;
    return arguments;
}

void write(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        notScheduled(CtlText::tr("cannot write %1: %2").arg(path, file.errorString()));
}

QString add(const CtlRequest& request, RunClock& clock, const ProviderCheck& checkProvider) {
    QString passwordFile;
    if (request.passwordFile)
        passwordFile = QFileInfo(*request.passwordFile).absoluteFilePath();
    const RouterPasswords passwords = ctl_passwords::forTimer(request, clock);
    const QString folder = unitFolder();
    const QString& kind = request.scheduleAction;
    refuseForeign(kind);
    checkProvider(passwords);
    checkUserManager(Change::Add);
    if (!QDir().mkpath(folder))
        notScheduled(CtlText::tr("cannot make the folder %1").arg(folder));

    const QString time = QStringLiteral("%1:%2")
                             .arg(request.atHour, 2, 10, QLatin1Char('0'))
                             .arg(request.atMinute, 2, 10, QLatin1Char('0'));
    QStringList exec{unitWord(QCoreApplication::applicationFilePath())};
    for (const QString& argument : runArguments(request, passwordFile))
        exec << unitWord(argument);
    QStringList shell;
    for (const QString& argument : scheduleArguments(request, time, passwordFile))
        shell << shellWord(argument);

    const QString what = QStringLiteral("%1 %2 at %3").arg(kind, request.provider, request.address);
    const QByteArray service =
        kMark + "\n[Unit]\nDescription=" + literal(QStringLiteral("Kolvane: ") + what).toUtf8() +
        "\n\n[Service]\nType=oneshot\nExecStart=" + exec.join(QLatin1Char(' ')).toUtf8() + "\n";
    const QByteArray timer =
        kMark + "\n" + kCommandMark + shell.join(QLatin1Char(' ')).toUtf8() +
        "\n[Unit]\nDescription=" +
        literal(QStringLiteral("Kolvane: %1, daily at %2").arg(what, time)).toUtf8() +
        "\n\n[Timer]\nOnCalendar=*-*-* " + time.toUtf8() +
        ":00\n"
        // Each minute of the line costs outside the night hours: not the
        // default minute's leeway.
        "AccuracySec=1s\n"
        "\n[Install]\nWantedBy=timers.target\n";
    // What was there before (Kolvane's own, or nothing): put back when
    // systemd does not take the new units, so that a failure changes nothing.
    const struct {
        QString path;
        QByteArray text;
    } units[] = {{unitPath(kind, ".service"), service}, {unitPath(kind, ".timer"), timer}};
    QList<std::optional<QByteArray>> before;
    for (const auto& unit : units) {
        QFile old(unit.path);
        before.append(old.open(QIODevice::ReadOnly) ? std::optional(old.readAll()) : std::nullopt);
    }
    const auto putBack = [&] {
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (before[i])
                write(units[i].path, *before[i]);
            else
                QFile::remove(units[i].path);
        }
        systemctl({QStringLiteral("daemon-reload")});
    };
    try {
        for (const auto& unit : units)
            write(unit.path, unit.text);
        runSystemctl({QStringLiteral("daemon-reload")});
        runSystemctl({QStringLiteral("enable"), QStringLiteral("--now"), unitName(kind, ".timer")});
    } catch (const CtlFailure&) {
        putBack();
        throw;
    }
    return CtlText::tr("scheduled: %1 daily at %2 (%3)")
        .arg(QStringLiteral("%1 %2").arg(kind, request.provider), time, unitName(kind, ".timer"));
}

const QStringList kKinds{QStringLiteral("connect"), QStringLiteral("disconnect")};

QString list() {
    QStringList lines;
    for (const QString& kind : kKinds) {
        const QString path = unitPath(kind, ".timer");
        if (unitAt(path) != Found::Ours)
            continue;
        QFile file(path);
        QString command;
        if (file.open(QIODevice::ReadOnly)) {
            file.readLine();
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith(kCommandMark))
                command = QString::fromUtf8(line.mid(2));
        }
        const Systemctl next =
            systemctl({QStringLiteral("show"), QStringLiteral("--property=NextElapseUSecRealtime"),
                       QStringLiteral("--value"), unitName(kind, ".timer")});
        const QString when = next.status == 0 && !next.output.isEmpty()
                                 ? next.output
                                 : CtlText::tr("none (the timer is not active)");
        lines
            << CtlText::tr("%1: %2\n    next run: %3").arg(unitName(kind, ".timer"), command, when);
    }
    if (lines.isEmpty())
        return CtlText::tr("nothing is scheduled");
    return lines.join(QLatin1Char('\n'));
}

QString remove(const CtlRequest& request) {
    const QStringList kinds = request.scheduleRemoves == QLatin1String("all")
                                  ? kKinds
                                  : QStringList{request.scheduleRemoves};
    for (const QString& kind : kinds)
        refuseForeign(kind);
    QStringList removed;
    QStringList lines;
    for (const QString& kind : kinds) {
        const QString timer = unitPath(kind, ".timer");
        const QString service = unitPath(kind, ".service");
        if (unitAt(timer) == Found::None && unitAt(service) == Found::None) {
            lines << CtlText::tr("%1 was not scheduled").arg(kind);
            continue;
        }
        if (removed.isEmpty())
            checkUserManager(Change::Remove);
        if (unitAt(timer) == Found::Ours) {
            try {
                runSystemctl(
                    {QStringLiteral("disable"), QStringLiteral("--now"), unitName(kind, ".timer")});
            } catch (const CtlFailure& failure) {
                if (removed.isEmpty())
                    throw;
                // What went before is gone: said, with why this one stays.
                systemctl({QStringLiteral("daemon-reload")});
                notScheduled(lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + failure.message());
            }
        }
        QFile::remove(timer);
        QFile::remove(service);
        removed << kind;
        lines << CtlText::tr("removed %1 and %2")
                     .arg(unitName(kind, ".timer"), unitName(kind, ".service"));
    }
    if (!removed.isEmpty())
        runSystemctl({QStringLiteral("daemon-reload")});
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString run(const CtlRequest& request, RunClock& clock, const ProviderCheck& checkProvider) {
    if (request.scheduleAction == QLatin1String("list"))
        return list();
    if (request.scheduleAction == QLatin1String("remove"))
        return remove(request);
    return add(request, clock, checkProvider);
}

} // namespace kolvane::ctl_schedule
