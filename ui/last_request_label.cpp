#include "last_request_label.h"

#include <QPainter>
#include <QStyle>
#include <QTime>

namespace kolvane {

namespace {

// One text per outcome, %1 the provider's name and %2 the time, so that a
// translation can put them where its language wants them; empty for an
// outcome the label does not tell.
QString wordsFor(const SessionOutcome& outcome) {
    const bool connecting = outcome.request == Request::Connect;
    switch (outcome.ending) {
    case Ending::ListRead:
        return {};
    case Ending::CommandsSent:
        //: The connect commands went out to the router. %1 provider, %2 time.
        return connecting ? LastRequestLabel::tr("connect %1 %2")
                          //: The disconnect commands went out to the router.
                          : LastRequestLabel::tr("disconnect %1 %2");
    case Ending::ProviderSwitchedOff:
        //: The router has the provider switched off, so nothing was dialled.
        return connecting ? LastRequestLabel::tr("connect %1 (not enabled) %2")
                          //: The router has the provider switched off, so nothing was hung up.
                          : LastRequestLabel::tr("disconnect %1 (not enabled) %2");
    case Ending::ListReadFirst:
        //: The first press of a run only reads the list. %2 time; no name.
        return connecting ? LastRequestLabel::tr("list read: choose, press Connect again %2")
                          : LastRequestLabel::tr("list read: choose, press Disconnect again %2");
    default:
        //: The session ended before the commands went to the router.
        return connecting ? LastRequestLabel::tr("connect %1 not sent %2")
                          : LastRequestLabel::tr("disconnect %1 not sent %2");
    }
}

// %1 may be left out of a text; arg() must then not take the time for it.
// The name goes in last: a "%2" in the router's name stays as it is.
QString filled(const QString& words, const QString& name, const QString& time) {
    QString text = words;
    text.replace(QLatin1String("%2"), time);
    text.replace(QLatin1String("%1"), name);
    return text.simplified();
}

} // namespace

LastRequestLabel::LastRequestLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("LastRequest"));
    // Provider names are the router's text: never markup.
    setTextFormat(Qt::PlainText);
    // At the bar's right end, where it stays while the status text changes.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Whatever room is left, however long the text: it is cut to fit.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleName(tr("Last request"));
}

void LastRequestLabel::showOutcome(const SessionOutcome& outcome, const QString& providerName) {
    if (outcome.request == Request::List) {
        return;
    }
    words_ = wordsFor(outcome);
    providerName_ = providerName;
    time_ = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    setText(textWithName(providerName_));
    // The name, not the text, is what a screen reader hears change.
    setAccessibleName(tr("Last request: %1").arg(text()));
    showWholeTextIfCut();
}

QString LastRequestLabel::shownText() const {
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    if (metrics.horizontalAdvance(text()) <= room) {
        return text();
    }
    // The name gives way first, down to "…"; then the end of the text.
    const int nameRoom = room - metrics.horizontalAdvance(textWithName(QStringLiteral("x"))) +
                         metrics.horizontalAdvance(QLatin1Char('x'));
    QString name = metrics.elidedText(providerName_, Qt::ElideRight, nameRoom);
    if (name.isEmpty() && !providerName_.isEmpty()) {
        name = QStringLiteral("…");
    }
    return metrics.elidedText(textWithName(name), Qt::ElideRight, room);
}

QString LastRequestLabel::textWithName(const QString& name) const {
    return filled(words_, name, time_);
}

// As QLabel draws plain text, but cut to fit.
void LastRequestLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void LastRequestLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showWholeTextIfCut();
}

void LastRequestLabel::showWholeTextIfCut() {
    setToolTip(shownText() != text() ? text() : QString());
}

} // namespace kolvane
