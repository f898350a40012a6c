#include "provider_table.h"

#include "ctl_failure.h"

#include <listing_patterns.h>
#include <shift_jis.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace kolvane {

namespace {

QString yesNo(bool value) {
    return value ? /*: kolvanectl list, the ENABLED column: switched on. */ CtlText::tr("yes")
                 : /*: kolvanectl list, the ENABLED column: switched off. */ CtlText::tr("no");
}

QString onOff(bool value) {
    return value ? /*: kolvanectl list, the AUTO DISCONNECT column. */ CtlText::tr("on")
                 : /*: kolvanectl list, the AUTO DISCONNECT column. */ CtlText::tr("off");
}

// The columns a text takes on a terminal: East Asian wide and full-width
// characters take two, marks none. Neither Qt nor wcwidth() (which needs
// the locale installed) tells this reliably.
qsizetype terminalWidth(const QString& text) {
    static constexpr std::pair<char32_t, char32_t> kWide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    };
    qsizetype width = 0;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Other_Format) {
            continue;
        }
        const bool wide = std::any_of(std::begin(kWide), std::end(kWide), [c](const auto& range) {
            return c >= range.first && c <= range.second;
        });
        width += wide ? 2 : 1;
    }
    return width;
}

// A pp number as a person types it: ASCII digits only, so that "+1", " 1"
// and a full-width "１" stay names.
std::optional<int> ppNumberOf(const QString& wanted) {
    const bool digits = !wanted.isEmpty() && std::all_of(wanted.begin(), wanted.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool fits = false;
    const int pp = digits ? wanted.toInt(&fits) : 0;
    return fits ? std::optional<int>(pp) : std::nullopt;
}

// A name as the router's table keeps it, in NFKC form. The cut comes first,
// on the name as written: NFKC widens half-width katakana (ｶ, one byte) to
// full-width (カ, two), which would move the cut.
QString comparable(const QString& name) {
    QString kept = name;
    const std::string bytes = shift_jis::encode(name);
    if (bytes.size() > ProviderEntry::kMaxNameBytes && !shift_jis::firstUnencodable(name)) {
        kept = shift_jis::decode(listing::cutToCharacters(bytes, ProviderEntry::kMaxNameBytes));
    }
    return kept.normalized(QString::NormalizationForm_KC);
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
    QList<QStringList> lines = {{
        //: A heading of kolvanectl list's table: the pp number.
        CtlText::tr("PP"),
        //: A heading of kolvanectl list's table: yes when the router has the provider switched on.
        CtlText::tr("ENABLED"),
        //: A heading of kolvanectl list's table: the router's automatic disconnection.
        CtlText::tr("AUTO DISCONNECT"),
        //: A heading of kolvanectl list's table: * marks the provider of the default route.
        CtlText::tr("DEFAULT ROUTE"),
        //: A heading of kolvanectl list's table: the provider's name.
        CtlText::tr("NAME"),
    }};
    for (const ProviderRow& row : rows) {
        lines.append({QString::number(row.pp), yesNo(row.enabled), onOff(row.autoDisconnect),
                      row.defaultRoute ? QStringLiteral("*") : QString(), row.name});
    }
    // Each column but the last as wide as its widest text, in a translation too.
    const qsizetype padded = lines.first().size() - 1;
    QList<qsizetype> widths(padded, 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < padded; ++column) {
            widths[column] = std::max(widths[column], terminalWidth(line[column]));
        }
    }
    QString table;
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < padded; ++column) {
            table += line[column] +
                     QString(widths[column] - terminalWidth(line[column]) + 2, QLatin1Char(' '));
        }
        table += line.last() + QLatin1Char('\n');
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

QList<qsizetype> matchingRows(const QList<ProviderRow>& rows, const QString& wanted) {
    QList<qsizetype> found;
    if (wanted.isEmpty()) {
        return found;
    }
    const std::optional<int> pp = ppNumberOf(wanted);
    const QString name = pp ? QString() : comparable(wanted);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (pp ? rows[i].pp == *pp : comparable(rows[i].name) == name) {
            found.append(i);
        }
    }
    return found;
}

QString knownProviders(const QList<ProviderRow>& rows) {
    QStringList known;
    for (const ProviderRow& row : rows) {
        known.append(QStringLiteral("%1 %2").arg(row.pp).arg(row.name));
    }
    return known.join(QStringLiteral(", "));
}

} // namespace kolvane
