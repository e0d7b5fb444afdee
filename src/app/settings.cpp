#include "settings.h"

#include <QFile>
#include <QStringDecoder>

// Read by hand: the folder is written with backslashes, which an INI reader would take for escapes.
QString readDatabaseFolder(const QString& iniPath)
{
    const QString fallback = QString::fromUtf8(missingFolderText);
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return fallback;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);

    bool inSection = false;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.compare(QStringLiteral("[CheminBase]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(QStringLiteral("Rep"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return fallback;
}

QString databaseNameFor(const QString& folder)
{
    QString path = folder;
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    return path + u'/' + QString::fromLatin1(databaseFileName);
}
