#pragma once

#include "field.h"
#include "row_codec.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;
class Statement;
struct TableInfo;

// A select over the connection, read in chunks, with a current row that can be edited and posted
// through update statements generated from the table's metadata (refresh, modify, insert and
// delete; modify and delete keyed on the old key values). Without an update table it is read-only.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Event { AfterOpen, AfterInsert, BeforePost, AfterPost, AfterDelete, CalcFields };
    using Handler = std::function<void(Dataset&)>;
    static constexpr int chunkSize = 1000;

    Dataset(Connection& connection, const QString& name, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return name_; }
    Connection& connection() const { return connection_; }

    // The select. Changing it closes the dataset.
    QString sql() const { return sql_; }
    void setSql(const QString& sql);
    void addSql(const QString& text); // appends a line
    void clearSql() { setSql(QString()); }

    // Parameters, kept across re-opens. Position 0 is the first parameter of the select.
    void setParam(int position, const QVariant& value);
    void setParam(const QString& name, const QVariant& value);
    QVariant param(int position) const;
    QVariant param(const QString& name) const;

    void setUpdateTable(const QString& table);
    const QString& updateTable() const { return updateTable_; }
    // Columns that the modify statement never writes: kept by the database or by another screen.
    void setNotUpdatedColumns(const QStringList& columns);
    void setKeyColumns(const QStringList& columns);      // when the table's own key is not wanted
    // A display-only field filled by the calc-fields handlers.
    void addCalculatedField(const QString& name, FieldType type);
    // The caption that messages use for a field, kept across re-opens.
    void setFieldLabel(const QString& field, const QString& label);

    void addHandler(Event event, Handler handler);

    // Called when a new row is refused because its key is taken: it may give the row another
    // number and return true, and the post is tried again, until a number is free or for
    // renumberingSeconds; then the user is asked to validate again.
    using Renumbering = std::function<bool(Dataset&)>;
    void setRenumbering(Renumbering renumber) { renumber_ = std::move(renumber); }
    static constexpr int renumberingSeconds = 5;

    void open();
    void close();
    void reopen() { close(); open(); }
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    // Rows fetched so far; the rest come with fetchMore().
    int rowCount() const { return int(rows_.size()); }
    bool canFetchMore() const;
    void fetchMore(int count = chunkSize);
    void fetchAll();
    bool isEmpty() const { return rows_.empty(); }

    int currentRow() const { return current_; }
    void setCurrentRow(int row); // posts a pending edit first, as moving in a grid does
    void first();
    void last(); // fetches every row
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    void append();
    void insert();
    void edit();
    void post();   // the row posted is read back as stored, with what the database computed
    void cancel();
    void remove(); // a row another workstation deleted first is an error (RowGone)
    void refresh(); // re-reads the current row by its key
    // Moves to the first row whose column equals the value, both texts trimmed, case ignored.
    bool locate(const QString& column, const QVariant& value);

    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const;
    Field& field(const QString& name) const; // throws when absent
    Field* findField(const QString& name) const;
    QVariant value(const QString& name) const { return field(name).value(); }
    void setValue(const QString& name, const QVariant& value) { field(name).setValue(value); }
    QVariant value(int row, int fieldIndex) const; // any row, for grids
    // As stored: a row being edited shows what it was, not what is being typed into it.
    QVariant storedValue(int row, int fieldIndex) const;

signals:
    void aboutToReset();
    void wasReset();
    // Rows coming from the server rather than added by the program; rowsAboutToBeInserted follows.
    void rowsAboutToBeFetched(int first, int last);
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged();

private:
    friend class Field;
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);
    void within(const std::function<void()>& f); // the dataset's name travels with any error, a refused column by its label
    void openSelect();
    void checkOpen() const;
    void checkBrowse(const char* action) const;
    void run(Event event);
    void buildFields();
    void loadTableInfo();
    void moveTo(int row);
    void startInsert(int at);
    void dropRow(int row);
    void executeUpdate(bool inserting);
    static bool sameValue(const QVariant& a, const QVariant& b);
    std::vector<QVariant> decodeRow(int row) const;
    QVariant calculatedValue(int row, int index) const;
    QByteArray loadBlob(const unsigned char* id) const;
    std::vector<int> tableFields() const;
    std::vector<int> storedFields() const; // what refresh() and a post read back
    QString keyCondition() const;
    void bindKey(Statement& st, int firstParam, const std::vector<QVariant>& values) const;
    Statement& prepared(std::unique_ptr<Statement>& slot, const QString& sql);
    void dropStatements();

    Connection& connection_;
    QString name_;
    QString sql_;
    QStringList paramNames_;
    std::vector<QVariant> params_;
    QString updateTable_;
    QStringList notUpdated_;
    QStringList keyColumns_;
    std::vector<std::pair<QString, FieldType>> calcDefs_;
    QHash<QString, QString> labels_; // by upper-case field name
    std::vector<std::vector<Handler>> handlers_;
    Renumbering renumber_;

    std::unique_ptr<Statement> select_;
    std::unique_ptr<Statement> refreshStmt_, modifyStmt_, insertStmt_, deleteStmt_;
    std::unique_ptr<TableInfo> table_;
    std::vector<std::unique_ptr<Field>> fields_;
    int selectColumns_ = 0; // fields_ after these are calculated
    RowCodec codec_;

    std::vector<Row> rows_; // in codec_'s memory
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool fetchedAll_ = true;
    bool procedure_ = false;
    State state_ = State::Inactive;
    std::vector<QVariant> buffer_;    // the row being edited or inserted
    std::vector<QVariant> oldValues_; // the row as it was before edit
    mutable int calcRow_ = -1;        // the row whose calculated fields are being filled
    mutable std::vector<QVariant>* calcTarget_ = nullptr;
    mutable QHash<QByteArray, QByteArray> blobs_;
    int generation_ = -1; // of the connection the statements were prepared on
};

} // namespace db
