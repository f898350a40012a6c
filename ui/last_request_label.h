#pragma once

#include <console_view.h>

#include <QLabel>

namespace kolvane {

// The status bar's label at the right that tells what became of the last
// Connect or Disconnect request, and when. It takes only the room the
// status text beside it leaves: a long provider name is cut with "…", and
// the whole text is then its tooltip. A screen reader hears each new text as a change of
// the label's accessible name, which carries the whole text.
class LastRequestLabel : public QLabel {
    Q_OBJECT

public:
    explicit LastRequestLabel(QWidget* parent = nullptr);

    // A Connect's or Disconnect's, stamped with the time now; a listing's
    // leaves the label as it is. providerName is empty when the request had
    // no provider to act on.
    void showOutcome(const SessionOutcome& outcome, const QString& providerName);
    // The text as drawn, cut to the label's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showWholeTextIfCut();

    // The text with the name in it, cut to fit the rest.
    QString textWithName(const QString& name) const;

    // The text is the outcome's words with the name and the time in them:
    // the name alone is cut.
    QString words_;
    QString providerName_;
    QString time_;
};

} // namespace kolvane
