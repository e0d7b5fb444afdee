/*
 * Splits a script character by character. Quoted texts and block comments are copied whole into
 * the current statement, line comments are dropped, and the text is cut wherever the current
 * terminator appears.
 */
#include "sql_script.h"

#include <QRegularExpression>

QStringList splitSqlScript(const QString& script)
{
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    // With ";" as the terminator, "SET TERM ^ ;" is flushed at the ";" as "SET TERM ^". That
    // matches setTerm, so the terminator becomes "^" and nothing is output.
    auto flush = [&] {
        // Leading block comments do not hide a SET TERM, and a comment alone is no statement.
        static const QRegularExpression leadingComments(QStringLiteral("^(\\s*/\\*.*?\\*/)+\\s*"),
                                                        QRegularExpression::DotMatchesEverythingOption);
        const QString stmt = current.trimmed().remove(leadingComments);
        current.clear();
        if (stmt.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression otherSet(QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = setTerm.match(stmt);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        if (!otherSet.match(stmt).hasMatch())
            out << stmt;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            // An unclosed quote runs to the end of the script.
            const qsizetype end = script.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            i = (end < 0 ? n : end) - 1;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += script.mid(i, stop - i);
            i = stop - 1;
        } else if (script.mid(i, terminator.size()) == terminator) {
            flush();
            i += terminator.size() - 1;
        } else {
            current += c;
        }
    }
    // A last statement with no terminator is still kept.
    flush();
    return out;
}
