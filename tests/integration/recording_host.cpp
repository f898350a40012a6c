#include "recording_host.h"

void RecordingHost::record(const char* what, std::string_view text) {
    display.append(QByteArray(what) + ' ' +
                   QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void RecordingHost::setStatusText(std::string_view text) {
    record("status", text);
}

void RecordingHost::addProvider(std::string_view name) {
    items_.emplace_back(name);
    record("add", name);
}

void RecordingHost::selectProvider(int index) {
    selected_ = index >= 0 && index < itemCount() ? index : -1;
    record("select", std::to_string(index));
}

std::string RecordingHost::providerText(int index) const {
    return index >= 0 && index < itemCount() ? items_[static_cast<std::size_t>(index)]
                                             : std::string();
}

void RecordingHost::setDefaultRouteText(std::string_view text) {
    record("route", text);
}

void RecordingHost::showMessageBox(std::string_view text, std::string_view caption) {
    record("box", std::string(text) + " | " + std::string(caption));
}

void RecordingHost::showMessage(std::string_view text) {
    record("message", text);
}

void RecordingHost::showError(const QString& report) {
    record("error", report.toStdString());
}
