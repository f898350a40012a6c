#pragma once

#include <router_session.h>

#include <QByteArray>
#include <QList>
#include <QString>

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

// The rows that wanted names, as a person types it: plain ASCII digits are a
// pp number; anything else is a name. Names are compared in Unicode's NFKC
// form (アイウ finds the router's half-width ｱｲｳ, ＡＢＣ finds ABC), and a
// name longer than the router's table keeps is cut as the table cuts it, so
// that the whole name from the router's configuration finds its row. More
// than one row when they share the name.
QList<qsizetype> matchingRows(const QList<ProviderRow>& rows, const QString& wanted);
// "1 さくらネット, 2 ソラ通信": what the router offers instead.
QString knownProviders(const QList<ProviderRow>& rows);

} // namespace kolvane
