#include "recording_host.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// However the scenario goes, a box is closed after this long.
constexpr int kLongestBoxMs = 10000;

} // namespace

void RecordingHost::record(const char* what, std::string_view text) {
    display.append(QByteArray(what) + ' ' +
                   QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void RecordingHost::setStatusText(std::string_view text) {
    record("status", text);
}

void RecordingHost::addProvider(std::string_view name) {
    list_.add(name);
    record("add", name);
}

void RecordingHost::selectProvider(int index) {
    list_.select(index);
    record("select", std::to_string(index));
}

std::string RecordingHost::providerText(int index) const {
    return list_.text(index);
}

void RecordingHost::setDefaultRouteText(std::string_view text) {
    record("route", text);
}

void RecordingHost::showBox(const char* what, std::string_view text) {
    record(what, text);
    if (!boxOpenUntil) {
        return;
    }
    deepestBoxes = std::max(deepestBoxes, ++openBoxes_);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (boxOpenUntil()) {
            loop.quit();
        }
    });
    poll.start(1);
    QTimer::singleShot(kLongestBoxMs, &loop, &QEventLoop::quit);
    loop.exec();
    --openBoxes_;
}

void RecordingHost::showMessageBox(std::string_view text, std::string_view caption) {
    showBox("box", std::string(text) + " | " + std::string(caption));
}

void RecordingHost::showMessage(std::string_view text) {
    showBox("message", text);
}

void RecordingHost::showError(const QString& report) {
    showBox("error", report.toStdString());
}
