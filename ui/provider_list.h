#pragma once

#include <QComboBox>

namespace kolvane {

// The provider list. A name too long for the closed list is cut with "…"
// rather than clipped without a sign, and then the full name is its tooltip
// and accessible description in place of the designed hint.
class ProviderList : public QComboBox {
    Q_OBJECT

public:
    explicit ProviderList(QWidget* parent = nullptr);

    // The chosen name as the closed list shows it.
    QString shownName() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showFullNameIfCut();

    // The designed hint, kept while a full name stands in for it.
    QString hint_;
    bool showingFullName_ = false;
};

} // namespace kolvane
