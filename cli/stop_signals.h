#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace kolvane {

// SIGTERM, SIGINT and SIGHUP while kolvanectl talks to the router. Ending the
// process at once would leave the router in administrator mode and nobody
// told whether the provider's commands had gone out; instead each is noted,
// and told to the event loop through a self-pipe that a QSocketNotifier
// reads, where the run stops its session. One instance at a time: the
// earlier dispositions come back when it is destroyed.
class StopSignals final : public QObject {
    Q_OBJECT

public:
    StopSignals();
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The number of the first of them that came, or 0. Known at once, also
    // while no event loop runs.
    static int received();

signals:
    // From the event loop, for each that came.
    void arrived();

private:
    void drain();

    int readEnd_;
    QSocketNotifier notifier_;
};

} // namespace kolvane
