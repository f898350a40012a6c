#pragma once

#include <QByteArray>
#include <QList>

namespace kolvane {

// Compares the client's answers to the opening requests with what the
// Kolvane client answers: WILL 24, WILL 32, WONT 35, WONT 39, DO 1, DO 3,
// WILL 31, SB 24 IS "UNKNOWN", SB 32 IS "9600,9600". The first answer to
// each request decides.
class NegotiationCheck {
public:
    enum class Result { Missing, Answered, Different };

    struct Item {
        QByteArray expected;
        Result result = Result::Missing;
    };

    NegotiationCheck();

    void observe(const QByteArray& command);

    const QList<Item>& items() const { return items_; }
    bool allAnswered() const;

    static QByteArray resultName(Result result);

private:
    QList<Item> items_;
};

} // namespace kolvane
