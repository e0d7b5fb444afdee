#include "fb.h"

#include <QStringDecoder>

namespace db::fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

QString errorText(Firebird::IStatus* status)
{
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, status);
    return fromServer(buffer).trimmed();
}

void raise(const Firebird::FbException& e)
{
    throw Error(errorText(e.getStatus()));
}

QString fromServer(const char* data, int size)
{
    const QByteArray bytes = size < 0 ? QByteArray(data) : QByteArray(data, size);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

} // namespace db::fb
