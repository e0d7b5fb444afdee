#include "fb.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <iberror.h>
#include <langinfo.h>
#include <vector>

namespace db::fb {

namespace {

// The engine turns the file names it is given (UTF-8) into the characters of the process's locale:
// under a plain C locale a folder with an accent cannot be named at all.
void useUtf8Characters()
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = (useUtf8Characters(), Firebird::fb_get_master_interface());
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

namespace {

struct StatusCodes {
    std::vector<long> codes;   // every error code, in order
    QStringList texts;         // their text arguments, in order
    long systemError = 0;      // errno of an I/O or network failure
    QString exceptionText;     // the message of a database exception raised by a trigger
};

StatusCodes codesOf(Firebird::IStatus* status)
{
    StatusCodes out;
    const intptr_t* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t type = *v++;
        switch (type) {
        case isc_arg_gds:
            out.codes.push_back(long(*v++));
            break;
        case isc_arg_unix:
            out.systemError = long(*v++);
            break;
        case isc_arg_cstring: {
            const auto length = int(*v++);
            out.texts << fromServer(reinterpret_cast<const char*>(*v++), length);
            break;
        }
        case isc_arg_string:
        case isc_arg_interpreted:
            out.texts << fromServer(reinterpret_cast<const char*>(*v++));
            break;
        default:
            ++v;
            break;
        }
    }
    // An exception's arguments are its name, then its own (French) message.
    if (!out.codes.empty() && out.codes.front() == isc_except && out.texts.size() >= 2)
        out.exceptionText = out.texts[1];
    return out;
}

bool has(const StatusCodes& s, long code)
{
    return std::find(s.codes.begin(), s.codes.end(), code) != s.codes.end();
}

ErrorKind kindOf(const StatusCodes& s)
{
    if (has(s, isc_unique_key_violation) || has(s, isc_no_dup))
        return ErrorKind::DuplicateKey;
    if (has(s, isc_foreign_key))
        return ErrorKind::ForeignKey;
    if (has(s, isc_update_conflict) || has(s, isc_deadlock) || has(s, isc_lock_conflict) || has(s, isc_lock_timeout))
        return ErrorKind::UpdateConflict;
    if (has(s, isc_not_valid) || has(s, isc_check_constraint))
        return ErrorKind::Required;
    if (has(s, isc_string_truncation) || has(s, isc_dsql_string_byte_length) || has(s, isc_dsql_string_char_length))
        return ErrorKind::TextTooLong;
    if (has(s, isc_date_range_exceeded) || has(s, isc_datetime_range_exceeded))
        return ErrorKind::DateOutOfRange;
    if (has(s, isc_numeric_out_of_range) || has(s, isc_exception_integer_overflow)
        || has(s, isc_exception_float_overflow) || has(s, isc_arith_except))
        return ErrorKind::NumericOverflow;
    if (has(s, isc_login))
        return ErrorKind::Login;
    if (has(s, isc_already_opened))
        return ErrorKind::HeldByAnotherProgram;
    // A server names the system's error in words rather than by its number.
    const auto system = [&](int number, const char* words) {
        return s.systemError == number || s.texts.contains(QLatin1String(words));
    };
    if (has(s, isc_bad_db_format) || has(s, isc_wrong_ods) || has(s, isc_db_corrupt)
        || (has(s, isc_io_error)
            && (system(EISDIR, "Is a directory") || s.texts.contains(QLatin1String("File size is less than expected")))))
        return ErrorKind::NotADatabase;
    if (has(s, isc_no_priv) || has(s, isc_io_access_err) || (has(s, isc_io_error) && system(EACCES, "Permission denied")))
        return ErrorKind::NoPermission;
    if (has(s, isc_io_error) && system(ENOENT, "No such file or directory"))
        return ErrorKind::FileMissing;
    if (has(s, isc_net_read_err) || has(s, isc_net_write_err) || has(s, isc_lost_db_connection)
        || has(s, isc_conn_lost) || has(s, isc_shutdown) || has(s, isc_att_shutdown))
        return ErrorKind::ConnectionLost;
    if (has(s, isc_network_error) || has(s, isc_net_connect_err) || has(s, isc_net_lookup_err))
        return ErrorKind::Unreachable;
    return ErrorKind::Other;
}

// The column a validation refusal names: validation error for column "TABLE"."COLUMN", ...
QString columnNamed(const QString& serverText)
{
    static const QRegularExpression re(QStringLiteral(R"re(for column (?:"?[^".,\s]+"?\.)?"?([^".,\s]+)"?)re"));
    const QRegularExpressionMatch m = re.match(serverText);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

Error errorOf(Firebird::IStatus* status)
{
    const StatusCodes codes = codesOf(status);
    const QString text = errorText(status);
    const ErrorKind kind = kindOf(codes);
    // A trigger's own refusal is one of the program's rules, already written for the user.
    if (!codes.exceptionText.isEmpty())
        return Error(ErrorKind::RuleRefused, codes.exceptionText, text, codes.codes.front());
    return Error::fromServer(codes.codes.empty() ? 0 : codes.codes.front(), kind, text,
                             kind == ErrorKind::Required ? columnNamed(text) : QString());
}

void raise(const Firebird::FbException& e)
{
    throw errorOf(e.getStatus());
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
