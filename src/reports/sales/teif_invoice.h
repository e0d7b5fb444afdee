#pragma once

// A client invoice or credit note as an electronic invoice in the TEIF format (version 1.8.8,
// without the supplier's signature, which the office's signing tool adds): the company as sender,
// the client as receiver, the lines, the totals with the total in words, the VAT by rate and the
// stamp duty, from the same data the printed document uses.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
}

namespace sales::teif {

enum class Kind { Invoice, CreditNote };

// What keeps a file from being written: the document unknown, the file not writable, or each
// datum the document lacks (incomplete), one per line, naming the document and the field.
struct TeifError : std::runtime_error {
    explicit TeifError(const QStringList& problems, bool incomplete = false)
        : std::runtime_error(problems.join(u'\n').toStdString()), problems(problems), incomplete(incomplete)
    {
    }
    QString message() const { return problems.join(u'\n'); }
    QStringList problems;
    bool incomplete = false;
};

// An identifier as the format types it: I-01 tax number, I-02 identity card, I-03 residence
// card, I-04 foreign tax number.
struct PartyId {
    QString type;
    QString value;
    bool operator==(const PartyId&) const = default;
};

// The company's tax number in the one shape the format accepts from a sender
// ("1523846KAM000"; blanks, slashes, dots and dashes dropped, letters in capitals); empty when
// it has another.
QString senderTaxNumber(const QString& taxNumber);

// The client's identifier typed by its shape: a tax number, 8 digits an identity card, 9 digits a
// residence card; any other identifier of a client abroad (country not TN) a foreign tax number.
// Nothing when it is none of these.
std::optional<PartyId> receiverId(const QString& identifier, const QString& countryCode);

// "TN" for an empty country or Tunisia, a two-letter code as it is, the code of a country
// written in full in French ("FRANCE": "FR"); empty when unknown.
QString countryCode(const QString& country);

// The file of one document, built whole in memory; throws TeifError.
QByteArray buildTeif(db::Connection& connection, Kind kind, int number);

// "facture-7.xml", "avoir-2.xml": the name a document's file takes in a folder.
QString teifFileName(Kind kind, int number);

// Builds the file and writes it at path whole or not at all; throws TeifError (the document's
// problems, or why the file could not be written) and then writes nothing.
void writeTeif(db::Connection& connection, Kind kind, int number, const QString& path);

} // namespace sales::teif
