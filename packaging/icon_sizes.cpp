// kolvane-icon-sizes: draws the pixel-art icon at the sizes of the hicolor
// theme, one pixel of the picture becoming a block of pixels, so that the
// icon stays as sharp as the 32 x 32 original at every size.
//
// Usage: kolvane-icon-sizes PICTURE NAME OUTPUT-DIRECTORY SIZE...
// writes OUTPUT-DIRECTORY/SIZExSIZE/apps/NAME.png for each SIZE.

#include <QDir>
#include <QImage>
#include <QString>
#include <QTextStream>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "kolvane-icon-sizes: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5)
        return fail(
            QStringLiteral("usage: kolvane-icon-sizes PICTURE NAME OUTPUT-DIRECTORY SIZE..."));
    const QString picturePath = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QDir output(QString::fromLocal8Bit(argv[3]));

    QImage picture(picturePath);
    if (picture.isNull())
        return fail(QStringLiteral("cannot read %1").arg(picturePath));
    picture = picture.convertToFormat(QImage::Format_ARGB32);

    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0)
            return fail(QStringLiteral("not a size: %1").arg(QString::fromLocal8Bit(argv[i])));
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = output.filePath(folder + QLatin1Char('/') + name + ".png");
        // FastTransformation picks the nearest pixel: no blended colours.
        const QImage scaled =
            picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!output.mkpath(folder) || !scaled.save(file, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(file));
    }
    return 0;
}
