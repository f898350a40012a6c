#include "outcome_text.h"

#include <QCoreApplication>

namespace kolvane {

namespace {

struct OutcomeWords {
    Q_DECLARE_TR_FUNCTIONS(SessionOutcome)
};

} // namespace

QString faultText(const SessionOutcome& outcome) {
    switch (outcome.ending) {
    case Ending::NoProviderInListing:
        return OutcomeWords::tr("Cannot get Provider List");
    case Ending::UserPasswordRefused:
        return OutcomeWords::tr("RTA50i refused the user password");
    case Ending::AdminPasswordRefused:
        return OutcomeWords::tr("RTA50i refused the administrator password");
    case Ending::ClosedBeforeList:
        return OutcomeWords::tr("RTA50i closed the connection before the provider list was read");
    case Ending::ClosedBeforeCommands:
        return outcome.request == Request::Disconnect
                   ? OutcomeWords::tr("RTA50i closed the connection before the provider was "
                                      "disconnected")
                   : OutcomeWords::tr(
                         "RTA50i closed the connection before the provider was connected");
    case Ending::SocketError:
        return OutcomeWords::tr("Cannot connect RTA50i");
    default:
        return {};
    }
}

} // namespace kolvane
