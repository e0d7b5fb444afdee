#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace withholding {

// The month declared to the tax administration's platform, as an initial filing (acte 0) or a
// corrective one (acte 1).
struct TejPeriod {
    int year = 0;
    int month = 0;
    int acte = 0;
};

// The register entry as the declaration reads it: the entry's own columns, with the supplier's
// e-mail and telephone where the entry has none.
struct TejEntry {
    int numero = 0;
    QDate paid;               // DATERETENUE
    QString identifierKind;   // TYPEIDENTIFIANT
    QString identifier;
    QString name;
    QString address;
    QString activity;
    QString person;           // PHYSIQUEMORALE
    QVariant gross;           // MONTANTBRUT, null when empty
    QVariant beforeTax;       // MONTANTHT
    QVariant vatRate;         // TAUXTVA
    QVariant rate;            // TAUX
    QVariant withheld;        // MONTANTRETENUE
    QString operation;        // CODEOPERATION
    QDate birth;              // DATENAISSANCE
    QString country;          // PAYS
    QString email;
    QString telephone;
    bool declared = false;    // DATEDECLARATION given: the entry was filed before
};

// What stops a declaration from being written: every entry and value at fault, one per line.
struct TejError : std::runtime_error {
    explicit TejError(const QStringList& problems)
        : std::runtime_error(problems.join(u'\n').toStdString()), problems(problems)
    {
    }
    QString message() const { return problems.join(u'\n'); }
    QStringList problems;
};

struct TejFile {
    QString fileName;   // "1523846K-2026-11-0.xml"
    QByteArray xml;
    int certificates = 0;
};

// The company's tax number as the platform identifies a taxpayer: seven digits and the key
// letter ("1523846K"), separators dropped; empty when it does not start so.
QString tejTaxpayerId(const QString& taxNumber);
// "PP" or "PM" from the category letter of a tax number ("1523846KAM000": M); PM when unsaid.
QString tejCategoryOfTaxNumber(const QString& taxNumber);

// The problems of one entry, each naming the entry and the field as the edit screen shows it;
// empty when it can be declared.
QStringList tejProblems(const TejEntry& entry);

// The entries paid in the month, by number.
std::vector<TejEntry> tejEntries(db::Connection& connection, int year, int month);

// The declaration of the month, built whole in memory; throws TejError when the company's tax
// number or any entry lacks what the file requires.
TejFile buildTejDeclaration(db::Connection& connection, const TejPeriod& period);
TejFile buildTejDeclaration(const QString& companyTaxNumber, const std::vector<TejEntry>& entries,
                            const TejPeriod& period);

// Builds the declaration and writes it into the folder, replacing a file of the same name. Nothing
// is written when the declaration is refused. Returns the path written.
QString writeTejDeclaration(db::Connection& connection, const TejPeriod& period, const QString& folder,
                            int* certificates = nullptr);

} // namespace withholding
