#include "provider_table.h"

#include <shift_jis.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace kolvane {

namespace {

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString onOff(bool value) {
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

QList<ProviderRow> providerRows(const RouterSession& record,
                                const std::vector<std::string>& names) {
    QList<ProviderRow> rows;
    for (std::int32_t i = 0; i < record.providerCount; ++i) {
        const ProviderEntry& entry = record.providers[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::size_t>(i);
        rows.append({entry.ppNumber,
                     index < names.size() ? shift_jis::decode(names[index]) : QString(),
                     entry.enabled == 1, entry.autoDisconnect == 1,
                     entry.ppNumber == record.defaultRoutePp});
    }
    return rows;
}

QString providerTable(const QList<ProviderRow>& rows) {
    // The name goes last: Japanese names have no fixed width on a terminal.
    QString table = QStringLiteral("PP  ENABLED  AUTO DISCONNECT  DEFAULT ROUTE  NAME\n");
    for (const ProviderRow& row : rows) {
        table += QStringLiteral("%1  %2  %3  %4  %5\n")
                     .arg(row.pp, -2)
                     .arg(yesNo(row.enabled), -7)
                     .arg(onOff(row.autoDisconnect), -15)
                     .arg(row.defaultRoute ? QStringLiteral("*") : QString(), -13)
                     .arg(row.name);
    }
    return table;
}

QByteArray providerJson(const QList<ProviderRow>& rows) {
    QJsonArray providers;
    for (const ProviderRow& row : rows) {
        providers.append(QJsonObject{{QStringLiteral("pp"), row.pp},
                                     {QStringLiteral("name"), row.name},
                                     {QStringLiteral("enabled"), row.enabled},
                                     {QStringLiteral("autoDisconnect"), row.autoDisconnect},
                                     {QStringLiteral("defaultRoute"), row.defaultRoute}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("providers"), providers}})
        .toJson(QJsonDocument::Indented);
}

std::optional<qsizetype> findProvider(const QList<ProviderRow>& rows, const QString& wanted) {
    bool isNumber = false;
    const int pp = wanted.toInt(&isNumber);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (isNumber && rows[i].pp == pp) {
            return i;
        }
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].name == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

QString knownProviders(const QList<ProviderRow>& rows) {
    QStringList known;
    for (const ProviderRow& row : rows) {
        known.append(QStringLiteral("%1 %2").arg(row.pp).arg(row.name));
    }
    return known.join(QStringLiteral(", "));
}

} // namespace kolvane
