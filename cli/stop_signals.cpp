#include "stop_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kolvane {

namespace {

constexpr std::array kStopSignals = {SIGTERM, SIGINT, SIGHUP};

std::array<struct sigaction, kStopSignals.size()> dispositionsBefore{};
volatile std::sig_atomic_t firstReceived = 0;
int writeEnd = -1;

// Only async-signal-safe calls here.
extern "C" void noteSignal(int signal) {
    if (firstReceived == 0) {
        firstReceived = signal;
    }
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe wakes the loop already: this byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

// The pipe's read end; its write end goes to the handler.
int openPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("no pipe for the stop signals");
    }
    writeEnd = ends[1];
    return ends[0];
}

} // namespace

StopSignals::StopSignals() : readEnd_(openPipe()), notifier_(readEnd_, QSocketNotifier::Read) {
    firstReceived = 0;
    connect(&notifier_, &QSocketNotifier::activated, this, [this] {
        drain();
        emit arrived();
    });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], &action, &dispositionsBefore[i]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], &dispositionsBefore[i], nullptr);
    }
    notifier_.setEnabled(false);
    ::close(writeEnd);
    writeEnd = -1;
    ::close(readEnd_);
}

int StopSignals::received() {
    return firstReceived;
}

void StopSignals::drain() {
    char bytes[64];
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
    }
}

} // namespace kolvane
