// A router that writes at full speed, before the login prompt and before
// the listing: the session still ends as it should, and the process does
// not grow with what the peer pushes. The simulator runs in this process,
// so its own buffers count too.

#include "session_run.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstddef>

using namespace kolvane;
using namespace kolvane::testing;

// GCC says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

#if defined(UNDER_ADDRESS_SANITIZER)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGrowthLimit = 8 * kMiB;

#if defined(UNDER_ADDRESS_SANITIZER)
// Under AddressSanitizer the process's size says nothing: freed blocks wait
// in quarantine (up to 256 MiB) and shadow memory comes on top. What counts
// is the heap in use, which the sanitizer reports. The core runs several
// times slower there, so the flood is smaller: four times the growth
// allowed, which an unbounded buffer would still hold most of.
constexpr qint64 kFloodBytes = 32 * kMiB;
constexpr const char* kMeasure = "live heap (AddressSanitizer)";
#else
// Thirty-two times the growth allowed: anything that kept even an eighth
// of what arrives would show.
constexpr qint64 kFloodBytes = 256 * kMiB;
constexpr const char* kMeasure = "resident set";
#endif
constexpr qint64 kWarmUpFloodBytes = 4 * kMiB;

qint64 procStatusKiB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& entry : status.readAll().split('\n')) {
        if (entry.startsWith(field + ':')) {
            return entry.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

// The memory the test watches, in bytes.
qint64 memoryInUse() {
#if defined(UNDER_ADDRESS_SANITIZER)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return procStatusKiB("VmRSS") * 1024;
#endif
}

#if !defined(UNDER_ADDRESS_SANITIZER)
// The kernel's peak resident set starts again from the current one.
bool resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}
#endif

// Samples memoryInUse() every millisecond while it lives, and takes the
// kernel's high-water mark into account where it can be reset.
class PeakWatch {
public:
    PeakWatch() : baseline_(memoryInUse()), peak_(baseline_) {
#if !defined(UNDER_ADDRESS_SANITIZER)
        kernelPeak_ = resetPeak();
#endif
        QObject::connect(&timer_, &QTimer::timeout, [this] { sample(); });
        timer_.start(1);
    }

    qint64 growth() {
        sample();
        if (kernelPeak_) {
            peak_ = std::max(peak_, procStatusKiB("VmHWM") * 1024);
        }
        return peak_ - baseline_;
    }

private:
    void sample() {
        peak_ = std::max(peak_, memoryInUse());
    }

    qint64 baseline_;
    qint64 peak_;
    bool kernelPeak_ = false;
    QTimer timer_;
};

Scenario floodScenario(Fault fault, qint64 bytes) {
    Scenario s;
    s.router.fault = fault;
    s.router.floodBytes = bytes;
    s.steps = {{Press::GetProviderList}};
    s.transcript = loggedIn(1) + listingRead(3) + quitAnsweringNo();
    s.display = firstSessionShows();
    return s;
}

} // namespace

Q_DECLARE_METATYPE(kolvane::Fault)

class FloodMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void memoryStaysBounded_data();
    void memoryStaysBounded();
};

void FloodMemoryTest::memoryStaysBounded_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("flood before the login prompt") << Fault::FloodBeforeLogin;
    QTest::newRow("flood before the listing") << Fault::FloodInListing;
}

void FloodMemoryTest::memoryStaysBounded() {
    QFETCH(Fault, fault);
    // A small flood first, so that the baseline holds what every session
    // allocates once (Qt's socket machinery, the simulator's buffers).
    for (const qint64 bytes : {kWarmUpFloodBytes, kFloodBytes}) {
        const Scenario scenario = floodScenario(fault, bytes);
        SessionRun run(scenario);
        run.waitMs = 300000;
        QVERIFY(run.start());
        QElapsedTimer clock;
        clock.start();
        PeakWatch watch;
        QVERIFY2(run.perform(scenario.steps.front()), "the session did not end");
        const qint64 growth = watch.growth();
        QCOMPARE(run.transcript().split('\n'), scenario.transcript.split('\n'));
        QCOMPARE(run.host.display, scenario.display);
        if (bytes == kFloodBytes) {
            qInfo("%lld MiB flood in %lld ms; peak growth of the %s: %lld KiB", bytes / kMiB,
                  clock.elapsed(), kMeasure, growth / 1024);
            QVERIFY2(growth < kGrowthLimit, "the process grew with the flood");
        }
    }
}

QTEST_GUILESS_MAIN(FloodMemoryTest)
#include "flood_memory_test.moc"
