#include "recording_host.h"

#include <outcome_names.h>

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

void RecordingHost::showOutcome(const kolvane::SessionOutcome& outcome) {
    record("outcome", kolvane::testing::describe(outcome));
}
