#pragma once

#include <QWidget>
#include <memory>

class LineGrid;
class QLabel;
class QLineEdit;
class TitleSearch;
namespace db {
class Dataset;
}

// "Repertoire Téléphonique": the contacts in one grid edited in place, searched from the column
// whose title was clicked, in increasing order. Every row saved or deleted is committed at once.
class TFrmrepertoire : public QWidget {
    Q_OBJECT
public:
    explicit TFrmrepertoire(QWidget* parent = nullptr);
    ~TFrmrepertoire() override;

    db::Dataset& contacts() const { return *contacts_; }
    LineGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return search_; }
    QLabel* searchLabel() const { return label_; }
    TitleSearch* titleSearch() const { return titleSearch_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<db::Dataset> contacts_;
    QLabel* label_;
    QLineEdit* search_;
    LineGrid* grid_;
    TitleSearch* titleSearch_;
};
