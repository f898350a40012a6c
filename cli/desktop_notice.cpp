#include "desktop_notice.h"

#include <session_bus.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace kolvane::desktop_notice {

namespace {

const QString kNoticeService = QStringLiteral("org.freedesktop.Notifications");
const QString kNoticePath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNoticeConnection = QStringLiteral("kolvanectl-notice");
// A notification server that does not answer must not hold a timer's run
// for long: the run's outcome is already known.
constexpr int kNoticeTimeoutMs = 3000;

QDBusMessage noticeCall(const QString& method) {
    return QDBusMessage::createMethodCall(kNoticeService, kNoticePath, kNoticeService, method);
}

} // namespace

void show(const QString& summary, const QString& body, bool failed) {
    const QString address = sessionBusAddress();
    if (address.isEmpty())
        return;
    {
        // connectToBus opens exactly this address; sessionBus() would let
        // libdbus autolaunch one when the environment names none.
        QDBusConnection bus = QDBusConnection::connectToBus(address, kNoticeConnection);
        if (bus.isConnected()) {
            // A server that reads markup in the body would take a provider's
            // "<" or "&" for markup.
            const QDBusReply<QStringList> capabilities = bus.call(
                noticeCall(QStringLiteral("GetCapabilities")), QDBus::Block, kNoticeTimeoutMs);
            if (capabilities.isValid()) {
                const bool markup = capabilities.value().contains(QLatin1String("body-markup"));
                QDBusMessage notify = noticeCall(QStringLiteral("Notify"));
                const QVariantMap hints{
                    // 2 is critical: it stays until it is dismissed.
                    {QStringLiteral("urgency"), QVariant::fromValue(uchar(failed ? 2 : 1))},
                    {QStringLiteral("desktop-entry"), QStringLiteral(KOLVANE_APP_ID)},
                };
                notify << QStringLiteral("Kolvane") << uint(0) << QStringLiteral(KOLVANE_APP_ID)
                       << summary << (markup ? body.toHtmlEscaped() : body) << QStringList()
                       << hints << int(-1);
                bus.call(notify, QDBus::Block, kNoticeTimeoutMs);
            }
        }
    }
    QDBusConnection::disconnectFromBus(kNoticeConnection);
}

} // namespace kolvane::desktop_notice
