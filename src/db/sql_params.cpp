/*
 * Rewrites SQL for a server that only takes positional parameters, and trims a select's closing
 * order. parseParameters walks the text once, copying quoted texts and comments untouched and
 * turning each ":NAME" into "?" while recording the names in order. Texts that begin with execute
 * block, create, recreate or alter pass through whole. withoutOrder relies on topLevelWords, a
 * second scanner that skips the same quotes and comments and tracks parenthesis depth, to find the
 * last ORDER BY outside any parentheses.
 */
#include "sql_params.h"

#include <QRegularExpression>

#include <vector>

using namespace Qt::StringLiterals;

namespace db {

namespace {
bool isNameChar(QChar c)
{
    // "$" and "_" count as name characters, so ":A$B_1" is read as one name.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}
} // namespace

ParsedSql parseParameters(const QString& sql)
{
    ParsedSql out;
    // In procedure bodies ":name" is a variable of the body, not a parameter.
    static const QRegularExpression body(QStringLiteral("^\\s*(execute\\s+block|create|recreate|alter)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (body.match(sql).hasMatch()) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // An unclosed quote runs to the end of the text: indexOf gives -1, stop becomes n and the
        // rest is copied as is. Setting i to stop - 1 lets the loop's ++i land just past the
        // closing quote.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out.sql += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The comment is copied up to, not including, its newline; the newline itself is
            // copied by the plain branch on the next turn.
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.sql += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.sql += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // Names are upper-cased so they match the upper-cased names that setParam and hasParam
            // look up: "where id = :Id" gives the text "where id = ?" and the names ["ID"].
            out.names << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += u'?';
            i = j - 1;
        } else {
            // A literal "?" gets an empty name, so the names stay aligned one to one with the
            // positions the server sees.
            if (c == u'?')
                out.names << QString();
            out.sql += c;
        }
    }
    return out;
}

// Words outside quotes, comments and parentheses, with where each starts and ends.
namespace {
struct Word {
    qsizetype start, end;
};

// Quotes and comments are skipped without yielding words. Only words at depth 0 are kept, so an
// ORDER BY inside a subquery is never a candidate, while a parameter at any depth sets
// hasParameter.
std::vector<Word> topLevelWords(const QString& sql, bool& hasParameter)
{
    std::vector<Word> words;
    hasParameter = false;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? n : end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u'?' || (c == u':' && i + 1 < n && isNameChar(sql[i + 1]))) {
            hasParameter = true;
        } else if (isNameChar(c)) {
            qsizetype j = i;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (depth == 0)
                words.push_back({i, j});
            i = j - 1;
        }
    }
    return words;
}
} // namespace

QString withoutOrder(const QString& sql)
{
    bool hasParameter = false;
    const std::vector<Word> words = topLevelWords(sql, hasParameter);
    auto is = [&](size_t k, QLatin1StringView word) {
        return k < words.size()
            && QStringView(sql).mid(words[k].start, words[k].end - words[k].start).compare(word, Qt::CaseInsensitive) == 0;
    };
    // Scanning back from the last word, the first ORDER BY found is the final top-level one, and
    // it alone is considered.
    for (size_t k = words.size(); k-- > 0;) {
        if (!is(k, "order"_L1) || !is(k + 1, "by"_L1))
            continue;
        // What follows the order may limit the rows (ROWS) or lock them: kept whole then.
        for (size_t after = k + 2; after < words.size(); ++after)
            if (is(after, "rows"_L1) || is(after, "for"_L1) || is(after, "with"_L1))
                return sql;
        // The tail from ORDER onward is scanned again only to learn whether it holds a parameter;
        // cutting one off would change the statement's parameter count.
        const QString tail = sql.mid(words[k].start);
        bool tailHasParameter = false;
        topLevelWords(tail, tailHasParameter);
        // "select a from t order by a" becomes "select a from t".
        return tailHasParameter ? sql : sql.left(words[k].start).trimmed();
    }
    return sql;
}

QString quoted(const QString& text)
{
    QString doubled = text;
    // "O'Neil" becomes 'O''Neil'.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace db
