#include "password_input.h"

#include "ctl_failure.h"

#include <shift_jis.h>

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace kolvane {

namespace {

// A password file holds two short lines; anything bigger is not one.
constexpr qsizetype kMaxFileBytes = 4096;

[[noreturn]] void noPasswords(const QString& why) {
    throw CtlFailure(ExitCode::NoPasswords, why);
}

// Opens and checks the file as one object, so that it cannot be swapped
// between the check and the read. Without blocking: opening a FIFO would
// wait for a writer, for ever under a timer, before the check refuses it.
int openPrivateFile(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // strerror already speaks the locale's language; the sentence
        // around it is translated whole.
        noPasswords(CtlText::tr("cannot open the password file %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat info {};
    QString refusal;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refusal = CtlText::tr("the password file %1 is not a regular file").arg(path);
    } else if (info.st_uid != ::geteuid()) {
        refusal = CtlText::tr("the password file %1 belongs to another user").arg(path);
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        refusal = CtlText::tr("the password file %1 can be read by others than its owner "
                              "(mode %2); make it private with: chmod 600 %1")
                      .arg(path)
                      .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    if (!refusal.isEmpty()) {
        ::close(fd);
        noPasswords(refusal);
    }
    return fd;
}

QByteArray readAll(int fd, const QString& path) {
    QByteArray bytes(kMaxFileBytes + 1, '\0');
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled > kMaxFileBytes)
        noPasswords(CtlText::tr("the password file %1 is too big for two passwords").arg(path));
    bytes.truncate(filled);
    return bytes;
}

QByteArray withoutLineEnd(const QByteArray& line) {
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// A control byte typed to the router's console would act on it (an escape,
// a line end) instead of being part of the password, and a NUL would cut it.
std::optional<unsigned char> firstControlByte(const QByteArray& password) {
    for (const char c : password) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return byte;
        }
    }
    return std::nullopt;
}

// The password on a line of the file; refusal names its line, with %1 the
// file and %2 the byte.
QString filePassword(const QByteArray& line, const QString& path, const QString& refusal) {
    const QByteArray password = withoutLineEnd(line);
    if (const auto control = firstControlByte(password)) {
        noPasswords(refusal.arg(path).arg(*control, 2, 16, QLatin1Char('0')));
    }
    return QString::fromUtf8(password);
}

// The terminal's settings while echo is off, for a signal to put back.
termios savedTerminal{};

void restoreTerminalAndDie(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line from the terminal, echo off; the line break is not kept.
QString askHidden(const QString& question) {
    ::tcgetattr(STDIN_FILENO, &savedTerminal);
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    const auto oldInt = std::signal(SIGINT, restoreTerminalAndDie);
    const auto oldTerm = std::signal(SIGTERM, restoreTerminalAndDie);
    // Echo goes off before the question shows: what is typed in answer to
    // it must be neither shown nor flushed away.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs(question.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    QByteArray line;
    char c = 0;
    bool ended = false;
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (c == '\n') {
            ended = true;
            break;
        }
        line += c;
    }
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    if (!ended)
        noPasswords(CtlText::tr("no password was typed"));
    return QString::fromUtf8(withoutLineEnd(line));
}

} // namespace

namespace password_input {

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

RouterPasswords readFile(const QString& path, bool sameAsUser) {
    const QList<QByteArray> lines = readAll(openPrivateFile(path), path).split('\n');
    const qsizetype needed = sameAsUser ? 1 : 2;
    // A last line break leaves an empty piece, which is no line.
    const qsizetype present = lines.size() - (lines.last().isEmpty() ? 1 : 0);
    if (present < needed) {
        const QString missing =
            sameAsUser ? CtlText::tr("the password file %1 needs one line: the user password")
                       : CtlText::tr("the password file %1 needs two lines: the user password, "
                                     "then the administrator password");
        noPasswords(missing.arg(path));
    }
    RouterPasswords passwords;
    passwords.user = filePassword(lines.at(0), path,
                                  CtlText::tr("the password file %1 has a control character "
                                              "(byte 0x%2) in the user password, on its first "
                                              "line; nothing was sent"));
    passwords.administrator =
        sameAsUser ? passwords.user
                   : filePassword(lines.at(1), path,
                                  CtlText::tr("the password file %1 has a control character "
                                              "(byte 0x%2) in the administrator password, on its "
                                              "second line; nothing was sent"));
    return passwords;
}

RouterPasswords prompt(bool sameAsUser) {
    RouterPasswords passwords;
    passwords.user = askHidden(CtlText::tr("User password: "));
    passwords.administrator =
        sameAsUser ? passwords.user : askHidden(CtlText::tr("Administrator password: "));
    return passwords;
}

void checkSendable(const RouterPasswords& passwords) {
    // A whole sentence for each password, so that a translation names it in
    // its own words.
    const struct {
        const QString& text;
        QString refusal;
    } fields[] = {
        {passwords.user,
         CtlText::tr("The user password contains \"%1\", which the router's console cannot "
                     "receive (it has no Shift JIS form). Nothing was sent.")},
        {passwords.administrator,
         CtlText::tr("The administrator password contains \"%1\", which the router's console "
                     "cannot receive (it has no Shift JIS form). Nothing was sent.")},
    };
    for (const auto& field : fields) {
        if (const auto character = shift_jis::firstUnencodable(field.text)) {
            noPasswords(field.refusal.arg(*character));
        }
    }
}

} // namespace password_input

} // namespace kolvane
