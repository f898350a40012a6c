#include "desktop_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace kolvane {

namespace {

// The translation of Kolvane or Qt named base (kolvane_ja.qm for Japanese)
// in directory, owned by the application; none if there is no such file.
QTranslator* loadTranslation(const QLocale& language, const QString& base,
                             const QString& directory) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(language, base, QStringLiteral("_"), directory)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace

void installTranslators(const QString& directory) {
    const QStringList languages = QLocale::system().uiLanguages();
    for (const QString& name : languages) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C) {
            return;
        }
        if (QTranslator* kolvane =
                loadTranslation(language, QStringLiteral("kolvane"), directory)) {
            // Installed last, Kolvane's words come before Qt's where both have one.
            if (QTranslator* qt =
                    loadTranslation(language, QStringLiteral("qtbase"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt);
            }
            QCoreApplication::installTranslator(kolvane);
            return;
        }
    }
}

QString translationsDirectory() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/" KOLVANE_TRANSLATIONS_FROM_BIN);
}

} // namespace kolvane
