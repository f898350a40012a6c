#pragma once

#include <router_session.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kolvane {

// One provider of the router's listing, as kolvanectl prints it.
struct ProviderRow {
    int pp = 0;
    QString name;
    bool enabled = false;
    bool autoDisconnect = true;
    bool defaultRoute = false;
};

// The providers the listing session found: the record's rows with the names
// the provider list was given (Shift JIS bytes, decoded here).
QList<ProviderRow> providerRows(const RouterSession& record, const std::vector<std::string>& names);

// A table for people: pp, enabled, automatic disconnection, the default
// route's mark, then the name.
QString providerTable(const QList<ProviderRow>& rows);
// The same for scripts.
QByteArray providerJson(const QList<ProviderRow>& rows);

// The row named by wanted: a pp number, or else a name compared after
// decoding.
std::optional<qsizetype> findProvider(const QList<ProviderRow>& rows, const QString& wanted);
// "1 さくらネット, 2 ソラ通信": what the router offers instead.
QString knownProviders(const QList<ProviderRow>& rows);

} // namespace kolvane
