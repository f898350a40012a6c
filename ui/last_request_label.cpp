#include "last_request_label.h"

#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTime>

#include <algorithm>

namespace kolvane {

namespace {

// QStatusBar draws its message from this far in, and stops this short of
// its first permanent widget.
constexpr int kMessageLeft = 6;
constexpr int kMessageGap = 2;

QString joined(const QString& request, const QString& providerName, const QString& result) {
    QStringList parts = {request, providerName, result};
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

LastRequestLabel::LastRequestLabel(QStatusBar& bar) : QLabel(&bar), bar_(bar) {
    setObjectName(QStringLiteral("LastRequest"));
    // Provider names are the router's text: never markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAccessibleName(tr("Last request"));
    QObject::connect(&bar, &QStatusBar::messageChanged, this,
                     &LastRequestLabel::leaveTheMessageItsRoom);
}

void LastRequestLabel::showOutcome(PendingRequest request, RequestOutcome outcome,
                                   const QString& providerName) {
    request_ = request == PendingRequest::Disconnect ? tr("disconnect") : tr("connect");
    providerName_ = providerName;
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    switch (outcome) {
    case RequestOutcome::CarriedOut:
        result_ = time;
        break;
    case RequestOutcome::ProviderNotEnabled:
        //: The router has the provider switched off, so nothing was dialled or hung up.
        result_ = tr("(not enabled)") + QLatin1Char(' ') + time;
        break;
    case RequestOutcome::NotCarriedOut:
        //: The session ended before the request's commands went to the router.
        result_ = tr("not sent") + QLatin1Char(' ') + time;
        break;
    }
    setText(joined(request_, providerName_, result_));
    // The name, not the text, is what a screen reader hears change.
    setAccessibleName(tr("Last request: %1").arg(text()));
    leaveTheMessageItsRoom();
    showWholeTextIfCut();
}

QString LastRequestLabel::shownText() const {
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    if (metrics.horizontalAdvance(text()) <= room) {
        return text();
    }
    // The name gives way first, down to "…"; then the end of the text.
    const int nameRoom = room - metrics.horizontalAdvance(request_ + QLatin1Char(' ')) -
                         metrics.horizontalAdvance(QLatin1Char(' ') + result_);
    QString name = metrics.elidedText(providerName_, Qt::ElideRight, nameRoom);
    if (name.isEmpty() && !providerName_.isEmpty()) {
        name = QStringLiteral("…");
    }
    return metrics.elidedText(joined(request_, name, result_), Qt::ElideRight, room);
}

// As QLabel draws plain text, but cut to fit.
void LastRequestLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void LastRequestLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    leaveTheMessageItsRoom();
    showWholeTextIfCut();
}

void LastRequestLabel::moveEvent(QMoveEvent* event) {
    QLabel::moveEvent(event);
    leaveTheMessageItsRoom();
}

void LastRequestLabel::leaveTheMessageItsRoom() {
    // Two spaces apart, so that the two texts do not read as one.
    const QFontMetrics metrics = bar_.fontMetrics();
    const int messageEnd = kMessageLeft + metrics.horizontalAdvance(bar_.currentMessage()) +
                           kMessageGap + metrics.horizontalAdvance(QStringLiteral("  "));
    // The bar's stretch is on the label's left: its right edge stays where
    // it is, whatever its width.
    const int rightEdge = x() + width();
    setMaximumWidth(std::max(0, rightEdge - messageEnd));
}

void LastRequestLabel::showWholeTextIfCut() {
    setToolTip(shownText() != text() ? text() : QString());
}

} // namespace kolvane
